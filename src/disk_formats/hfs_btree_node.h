#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "disk_formats/hfs_btree_layout.h"

namespace duvo::disk_formats {

// One node of a B-tree file as read from the disk.
using HfsNode = std::span<const std::uint8_t, kHfsNodeBytes>;

struct HfsNodeDescriptor {
    std::uint32_t forwardLink;   // ndFLink: next node of the same level, 0 = none
    std::uint32_t backwardLink;  // ndBLink
    std::uint8_t type;           // ndType
    std::uint8_t height;         // ndNHeight
    std::uint16_t recordCount;   // ndNRecs
};

HfsNodeDescriptor ReadNodeDescriptor(HfsNode node);

// Where record `record` starts, from the offset table at the end of the node. nullopt when its slot
// would reach into the descriptor or the offset points into the descriptor or past the node, as in a
// damaged node. Whether the node has that many records (ndNRecs) is the caller's question.
std::optional<std::size_t> RecordOffset(HfsNode node, std::size_t record);

}  // namespace duvo::disk_formats
