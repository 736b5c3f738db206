/*
 * Takes the cylinder, head and sector counts from a boot sector's parameter block, reading each as
 * a little-endian 16-bit word.
 */
#include "recognition/boot_sector_geometry.h"

#include "disk_formats/boot_sector_layout.h"
#include "platform/base/byte_order.h"

namespace duvo::recognition {

std::optional<BootSectorGeometry> BootGeometry(const BootSectorCopy& bootSector) {
    const int totalSectors = base::LoadLe16(bootSector, disk_formats::kBpbTotalSectors);
    const int sectorsPerTrack = base::LoadLe16(bootSector, disk_formats::kBpbSectorsPerTrack);
    const int heads = base::LoadLe16(bootSector, disk_formats::kBpbHeads);
    if (sectorsPerTrack == 0 || heads == 0) return std::nullopt;
    // Each division truncates: 2881 sectors at 18 per track and 2 heads gives 2881 / 18 = 160,
    // then 160 / 2 = 80 cylinders.
    return BootSectorGeometry{totalSectors / sectorsPerTrack / heads, heads, sectorsPerTrack};
}

}  // namespace duvo::recognition
