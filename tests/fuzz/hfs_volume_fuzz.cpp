// A Macintosh disk as recognition and the folder view read it: the Master Directory Block, then the
// catalog's nodes where the volume says they lie, and every record of its leaf nodes.
#include <algorithm>
#include <cstdint>
#include <span>

#include "disk_formats/hfs_block_map.h"
#include "disk_formats/hfs_btree_node.h"
#include "disk_formats/hfs_catalog_record.h"
#include "disk_formats/hfs_date.h"
#include "disk_formats/hfs_mdb_layout.h"
#include "disk_formats/mac_volume_info.h"
#include "platform/base/byte_order.h"

namespace {

using namespace duvo::disk_formats;

// Sectors are 512 bytes and the Master Directory Block lies in sector 2, so it starts at byte 1024
// of the input.
constexpr std::size_t kSector = 512;
constexpr std::size_t kMdbSector = 2;
// Caps the catalog nodes walked per input, so a catalog size that claims thousands of nodes still
// costs at most 64 node reads.
constexpr std::uint32_t kMostNodes = 64;
// The catalog places are turned into byte offsets with a 1.44 meg layout of 18 sectors per track
// on two heads.
constexpr int kSectorsPerTrack = 18;
constexpr int kHeads = 2;

// Only leaf nodes are read. Their records are walked up to the count the descriptor gives,
// stopping at the first record whose offset RecordOffset cannot give. Each record found has its
// modified date converted, so the date code also meets fuzzed values.
void ReadLeaf(HfsNode node) {
    const HfsNodeDescriptor descriptor = ReadNodeDescriptor(node);
    if (descriptor.type != kLeafNode) return;
    for (std::size_t record = 0; record < descriptor.recordCount; ++record) {
        const auto offset = RecordOffset(node, record);
        if (!offset) break;
        if (const auto found = ReadCatalogRecord(node, *offset)) HfsDateToCalendar(found->modified);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> disk(data, size);
    // An input that ends at or before byte 1024 holds no Master Directory Block to read.
    if (size <= kMdbSector * kSector) return 0;
    const auto info = ReadMacVolumeInfo(disk.subspan(kMdbSector * kSector));
    if (!info) return 0;
    // The answer is not used; the call runs the signature check over fuzzed bytes.
    HasHfsSignature(*info);
    const std::uint32_t catalogBytes = duvo::base::LoadBe32(info->mdb, kDrCTFlSize);
    // For example, a catalog size of 100 nodes' worth of bytes is cut to 64; a size smaller than
    // one node gives no nodes at all.
    const std::uint32_t nodes = std::min<std::uint32_t>(catalogBytes / kHfsNodeBytes, kMostNodes);
    for (std::uint32_t n = 0; n < nodes; ++n) {
        const auto place = LocateCatalogNode(*info, n);
        // Negative cylinders or heads, or sector 0, would make a nonsense offset, since sectors
        // count from 1.
        if (!place || place->cylinder < 0 || place->head < 0 || place->sector < 1) continue;
        // Cylinder 1, head 1, sector 3 gives ((1*2+1)*18+2)*512 = 28672.
        const std::size_t at =
            ((static_cast<std::size_t>(place->cylinder) * kHeads + place->head) * kSectorsPerTrack + place->sector - 1) *
            kSector;
        // The whole node must lie inside the input, or the fixed-size subspan would run past its
        // end.
        if (at + kHfsNodeBytes > size) continue;
        ReadLeaf(HfsNode(disk.subspan(at).first<kHfsNodeBytes>()));
    }
    return 0;
}
