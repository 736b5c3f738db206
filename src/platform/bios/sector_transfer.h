#pragma once

#include <cstdint>

#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_request.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/floppy/density.h"
#include "platform/floppy/medium.h"

namespace duvo::bios {

enum class TransferKind { kRead, kWrite, kVerify };

struct TransferResult {
    std::uint8_t status;
    std::uint8_t sectors;  // transferred before the one that failed
};

// What the controller does for a read, write or verify once the head is on the cylinder: finds
// each sector by its whole ID (cylinder, head, record, the table's size code) among the sectors of
// the track, from the request's first record on, and moves its data to or from the buffer. The
// table's end-of-track ends a side: side 0 runs on to sector 1 of side 1, side 1 ends the request
// with sector not found. `density` is what the drive is set to read; a track recorded otherwise
// shows no address marks.
TransferResult TransferSectors(TransferKind kind, const DisketteRequest& request,
                               const DisketteParameters& parameters, floppy::Density density,
                               floppy::Medium& medium, RealModeMemory& memory);

}  // namespace duvo::bios
