#include "disk_formats/hfs_btree_node.h"

#include "disk_formats/hfs_byte_order.h"

namespace duvo::disk_formats {

HfsNodeDescriptor ReadNodeDescriptor(HfsNode node) {
    return {ReadBigEndian32(node, kNdFLink), ReadBigEndian32(node, kNdBLink), node[kNdType], node[kNdNHeight],
            ReadBigEndian16(node, kNdNRecs)};
}

std::optional<std::size_t> RecordOffset(HfsNode node, std::size_t record) {
    constexpr std::size_t kSlots = (kHfsNodeBytes - kNodeDescriptorBytes) / kRecordOffsetBytes;
    if (record >= kSlots) return std::nullopt;
    const std::size_t offset = ReadBigEndian16(node, RecordOffsetSlot(record));
    if (offset < kNodeDescriptorBytes || offset >= kHfsNodeBytes) return std::nullopt;
    return offset;
}

}  // namespace duvo::disk_formats
