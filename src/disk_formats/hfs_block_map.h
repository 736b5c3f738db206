#pragma once

#include <cstdint>
#include <optional>

#include "disk_formats/mac_volume_info.h"

namespace duvo::disk_formats {

// A place on the disk as the BIOS addresses it; sectors are numbered from 1 within a track.
struct CylinderHeadSector {
    int cylinder;
    int head;
    int sector;
    friend bool operator==(const CylinderHeadSector&, const CylinderHeadSector&) = default;
};

// Where allocation block `block` lies on the 18-sector, 2-head geometry of "1.44 meg (MAC)": one block
// per 512-byte sector, block 0 at the volume's first-block sector. Any number maps; a place beyond the
// disk is the caller's to refuse.
CylinderHeadSector HfsBlockToChs(const MacVolumeInfo& info, std::uint32_t block);

// Where catalog node `node` lies: the catalog is taken to be contiguous from its start block, one
// node per block. nullopt when that block is not one of the volume's (drNmAlBlks) or lies beyond the
// disk's last sector, as a damaged or foreign volume may ask.
std::optional<CylinderHeadSector> LocateCatalogNode(const MacVolumeInfo& info, std::uint32_t node);

}  // namespace duvo::disk_formats
