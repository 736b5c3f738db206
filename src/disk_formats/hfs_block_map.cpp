/*
 * Converts HFS allocation blocks of a Macintosh disk to cylinder, head and sector. It uses the
 * Macintosh row's default 80 cylinders and 18 sectors per track, not the catalogue's setting.
 */
#include "disk_formats/hfs_block_map.h"

#include "disk_formats/disk_type_table.h"
#include "platform/base/byte_order.h"

namespace duvo::disk_formats {

namespace {
constexpr std::uint64_t kSectorsPerTrack = DiskTypeRowOf(kMacType).sectorsPerTrack;
constexpr std::uint64_t kSectorsPerCylinder = kSectorsPerTrack * kHeads;
constexpr std::uint64_t kDiskSectors = DiskTypeRowOf(kMacType).cylinders * kSectorsPerCylinder;

constexpr std::uint64_t LogicalSector(const MacVolumeInfo& info, std::uint64_t block) {
    return info.firstBlockSector + block;
}
}  // namespace

CylinderHeadSector HfsBlockToChs(const MacVolumeInfo& info, std::uint32_t block) {
    const std::uint64_t sector = LogicalSector(info, block);
    // Example: with firstBlockSector 30, block 10 is sector 40: cylinder 40 / 36 = 1, head 4 / 18
    // = 0, sector 4 + 1 = 5.
    return {static_cast<int>(sector / kSectorsPerCylinder),
            static_cast<int>(sector % kSectorsPerCylinder / kSectorsPerTrack),
            static_cast<int>(sector % kSectorsPerTrack + 1)};
}

std::optional<CylinderHeadSector> LocateCatalogNode(const MacVolumeInfo& info, std::uint32_t node) {
    const std::uint64_t block = std::uint64_t{info.catalogStartBlock} + node;
    // The sum is 64-bit, so a large node cannot wrap. Nodes past the volume's block count, read
    // big-endian from the MDB, or past the disk's last sector are refused.
    if (block >= base::LoadBe16(info.mdb, kDrNmAlBlks)) return std::nullopt;
    if (LogicalSector(info, block) >= kDiskSectors) return std::nullopt;
    return HfsBlockToChs(info, static_cast<std::uint32_t>(block));
}

}  // namespace duvo::disk_formats
