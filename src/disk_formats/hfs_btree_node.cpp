/*
 * Reads the two parts that every B-tree node shares, both big-endian: the descriptor at the start
 * of the node and the table of record offsets at its end.
 */
#include "disk_formats/hfs_btree_node.h"

#include "platform/base/byte_order.h"

namespace duvo::disk_formats {

HfsNodeDescriptor ReadNodeDescriptor(HfsNode node) {
    return {base::LoadBe32(node, kNdFLink), base::LoadBe32(node, kNdBLink), node[kNdType], node[kNdNHeight],
            base::LoadBe16(node, kNdNRecs)};
}

std::optional<std::size_t> RecordOffset(HfsNode node, std::size_t record) {
    // Only 249 slots fit after the descriptor. Record 248's slot is bytes 14-15; record 249's
    // would be bytes 12-13, inside the descriptor.
    constexpr std::size_t kSlots = (kHfsNodeBytes - kNodeDescriptorBytes) / kRecordOffsetBytes;
    if (record >= kSlots) return std::nullopt;
    const std::size_t offset = base::LoadBe16(node, RecordOffsetSlot(record));
    if (offset < kNodeDescriptorBytes || offset >= kHfsNodeBytes) return std::nullopt;
    return offset;
}

}  // namespace duvo::disk_formats
