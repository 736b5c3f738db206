#pragma once

#include <cstdint>

#include "engine/engine_status.h"
#include "engine/host_bridge.h"

namespace duvo::format {

// A whole track of the format: sectors-per-track sectors from sector 1 of (cylinder, head) on the
// drive's BIOS unit, through TrackBuffer offset 0.
struct WholeTrack {
    int cylinder = 0;
    int head = 0;
    int sectorsPerTrack = 0;
    std::uint8_t unit = 0;
};

// BIOS function 02h, 03h or 04h of the whole track, run with `kind` (engine::kEngineDiskCall or
// kEngineDiskRetry).
engine::EngineStatus ReadTrack(engine::HostBridge& bridge, const WholeTrack& track,
                               int kind = engine::kEngineDiskCall);
engine::EngineStatus WriteTrack(engine::HostBridge& bridge, const WholeTrack& track);
engine::EngineStatus VerifyTrack(engine::HostBridge& bridge, const WholeTrack& track);

// BIOS function 18h, set media type for format, with the base media's last cylinder and sectors per
// track. Its result is not examined.
void SetMediaType(engine::HostBridge& bridge, std::uint8_t unit, int lastCylinder, int sectorsPerTrack);

}  // namespace duvo::format
