#pragma once

#include <cstdint>

#include "engine/engine_status.h"
#include "engine/host_bridge.h"

namespace duvo::engine {

// A whole track: sectors-per-track sectors from `firstSector` of (cylinder, head) on the drive's BIOS
// unit, through TrackBuffer offset 0. The size code counts only for EngineDiskKind::kSized.
struct WholeTrack {
    int cylinder = 0;
    int head = 0;
    int sectorsPerTrack = 0;
    std::uint8_t unit = 0;
    int firstSector = 1;
    int sizeCode = 2;
};

// BIOS function 02h, 03h or 04h of the whole track, run with `kind` (EngineDiskKind::kCall,
// EngineDiskKind::kRetry or EngineDiskKind::kSized).
EngineStatus ReadTrack(HostBridge& bridge, const WholeTrack& track,
                       EngineDiskKind kind = EngineDiskKind::kCall);
EngineStatus WriteTrack(HostBridge& bridge, const WholeTrack& track,
                        EngineDiskKind kind = EngineDiskKind::kCall);
EngineStatus VerifyTrack(HostBridge& bridge, const WholeTrack& track);

// BIOS function 18h, set media type for format, with the base media's last cylinder and sectors per
// track. Its result is not examined.
void SetMediaType(HostBridge& bridge, std::uint8_t unit, int lastCylinder, int sectorsPerTrack);

}  // namespace duvo::engine
