#pragma once

#include <optional>

#include "recognition/recognition_result.h"

namespace duvo::recognition {

// The geometry a DOS boot sector states, as the quick format and the copy take it from a recognised disk.
struct BootSectorGeometry {
    int cylinders;  // total sectors (16-bit count) / sectors per track / heads, each division truncating
    int heads;
    int sectorsPerTrack;
    friend bool operator==(const BootSectorGeometry&, const BootSectorGeometry&) = default;
};

// nullopt when the sectors per track or the heads are 0: such a parameter block describes no geometry,
// and recognition does not take its disk for a DOS disk, so no caller ever divides by them.
std::optional<BootSectorGeometry> BootGeometry(const BootSectorCopy& bootSector);

}  // namespace duvo::recognition
