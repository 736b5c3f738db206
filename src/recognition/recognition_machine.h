#pragma once

#include "engine/host_bridge.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/dos/dos.h"

namespace duvo::recognition {

// The parts of the machine recognition works through: it reaches the disk only by the drive services
// and DOS only by its requests, as any other operation does.
struct RecognitionMachine {
    engine::HostBridge& bridge;    // drive services, the call frame and the TrackBuffer
    bios::RealModeMemory& memory;  // where the TrackBuffer lies, for copying into and out of it
    dos::Dos& dos;                 // find first, for the volume label
    engine::EventSink log;         // RefreshDosView's checkpoints; empty: none
};

}  // namespace duvo::recognition
