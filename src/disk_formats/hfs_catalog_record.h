#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "disk_formats/hfs_btree_node.h"
#include "disk_formats/hfs_date.h"

namespace duvo::disk_formats {

// What the browser reads of one catalog leaf record: the key, the record type and the fields of a
// folder or file record. Fields of the other type stay zero.
struct HfsCatalogRecord {
    std::uint32_t parentId = 0;  // ckrParID
    std::string name;            // ckrCName, the bytes as they stand
    std::size_t dataOffset = 0;  // from the start of the node
    std::uint8_t type = 0;       // cdrType

    std::uint16_t valence = 0;   // folder: dirVal
    std::uint32_t folderId = 0;  // folder: dirDirID

    std::uint32_t dataLength = 0;      // file: filLgLen
    std::uint32_t resourceLength = 0;  // file: filRLgLen
    HfsDiskDate modified{};            // file: filMdDat
};

// The record at `recordOffset` in a leaf node. A name longer than HFS allows is cut to 31 characters.
// nullopt when the key, or a folder or file record, runs past the end of the node.
std::optional<HfsCatalogRecord> ReadCatalogRecord(HfsNode node, std::size_t recordOffset);

}  // namespace duvo::disk_formats
