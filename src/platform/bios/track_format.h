#pragma once

#include <vector>

#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_request.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/floppy/density.h"
#include "platform/floppy/medium.h"

namespace duvo::bios {

// The request's count address fields (C, H, R, N, four bytes each) at its buffer, in order.
std::vector<floppy::SectorId> ReadAddressFields(const DisketteRequest& request, const RealModeMemory& memory);

// Formats the request's track: the count address fields (C, H, R, N, four bytes each) at the
// buffer become the track's sectors in that physical order, each with a data field of the table's
// sector size filled with the table's fill byte, recorded at `density`. Whatever the track held
// is gone. The format gap is the controller's business and leaves no trace in the model.
void LayDownTrack(const DisketteRequest& request, const DisketteParameters& parameters,
                  floppy::Density density, floppy::Medium& medium, const RealModeMemory& memory);

}  // namespace duvo::bios
