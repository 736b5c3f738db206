#pragma once

#include <cstdint>
#include <span>

#include "platform/floppy/controller_result.h"
#include "platform/floppy/ufi_command.h"

namespace duvo::floppy {

enum class UfiData { kNone, kToDrive, kFromDrive };

// Sends one UFI command to the drive behind the block device (SG_IO), with its data, and says how it
// ended: the sense the drive gave, or a timeout. A device that takes no SCSI commands answers as a
// drive that does not take the command.
ControllerResult RunUfiCommand(int fd, const UfiCommand& command, UfiData direction,
                               std::span<std::uint8_t> data);

}  // namespace duvo::floppy
