/*
 * Derives a disk's cylinders, heads and sectors per track from the boot sector's total-sectors,
 * sectors-per-track and heads fields, each read as a little-endian 16-bit value.
 */
#include "formats/boot_sector_geometry.h"

#include "formats/boot_sector_layout.h"
#include "platform/dos/fat/little_endian.h"

namespace duvo::formats {

std::optional<BootSectorGeometry> BootGeometry(const BootSectorCopy& bootSector) {
    const int totalSectors = dos::fat::LoadLe16(bootSector, kBpbTotalSectors);
    const int sectorsPerTrack = dos::fat::LoadLe16(bootSector, kBpbSectorsPerTrack);
    const int heads = dos::fat::LoadLe16(bootSector, kBpbHeads);
    // A zero in either divisor would divide by zero, so no geometry is returned.
    if (sectorsPerTrack == 0 || heads == 0) return std::nullopt;
    // Integer division: 2880 sectors at 18 per track on 2 heads give 80 cylinders. A remainder is
    // dropped, and a total of 0 gives 0 cylinders.
    return BootSectorGeometry{totalSectors / sectorsPerTrack / heads, heads, sectorsPerTrack};
}

}  // namespace duvo::formats
