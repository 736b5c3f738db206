#pragma once

#include <cstdint>

#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_request.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/bios/sector_transfer.h"
#include "platform/floppy/density.h"
#include "platform/floppy/host_drive.h"

namespace duvo::bios {

// A read, write or verify on a real drive: the request and the parameter table become the commands
// the controller takes, its answer the status (controller_status.h).
TransferResult HostTransferSectors(TransferKind kind, const DisketteRequest& request,
                                   const DisketteParameters& parameters, floppy::Density density,
                                   floppy::HostDrive& drive, RealModeMemory& memory);

// Formats the request's track of a real drive with the address fields at the buffer, the table's
// size code, format gap and fill byte, at `density`.
std::uint8_t HostFormatTrack(const DisketteRequest& request, const DisketteParameters& parameters,
                             floppy::Density density, floppy::HostDrive& drive, const RealModeMemory& memory);

}  // namespace duvo::bios
