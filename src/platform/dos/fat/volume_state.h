#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/fat/boot_parameters.h"
#include "platform/dos/fat/fat_table.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/fat/sector_device.h"

namespace duvo::dos::fat {

// What a mounted volume holds, shared by the volume and its open files.
class VolumeState {
  public:
    SectorDevice* device = nullptr;
    BootParameters parameters;
    std::vector<std::uint8_t> bootSector;
    FatTable fat;
    DosClock clock;
    std::uint32_t generation = 0;  // counts mounts, so files of an earlier one can tell
    bool mounted = false;

    // What every operation answers before a volume is mounted.
    DosError Ready() const { return mounted ? kDosOk : kDosNotReady; }

    // Whole sectors through the device; `data` holds count sectors.
    DosError Read(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> data) const;
    DosError Write(std::uint32_t first, std::uint32_t count, std::span<const std::uint8_t> data) const;
    // Zeros over the cluster's sectors: new directory clusters and gaps in files.
    DosError ClearCluster(std::uint16_t cluster) const;

    // The changed FAT sectors to every FAT copy, so the copies stay identical.
    DosError WriteFat();

    DosTimestamp Now() const { return clock(); }
};

}  // namespace duvo::dos::fat
