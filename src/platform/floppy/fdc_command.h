#pragma once

#include <array>
#include <cstdint>

#include "platform/floppy/density.h"
#include "platform/floppy/drive_kind.h"

namespace duvo::floppy {

// The PC floppy controller's commands, as its raw command interface takes them: the command bytes
// and how many there are.
struct FdcCommand {
    std::array<std::uint8_t, 9> bytes{};
    std::uint8_t count = 0;
};

inline constexpr std::uint8_t kFdcReadData = 0xE6;     // multi-track, MFM, skip deleted data
inline constexpr std::uint8_t kFdcWriteData = 0xC5;    // multi-track, MFM
inline constexpr std::uint8_t kFdcFormatTrack = 0x4D;  // MFM
inline constexpr std::uint8_t kFdcSenseDriveStatus = 0x04;

// READ DATA or WRITE DATA of sectors `record` .. `endOfTrack` (and on to head 1) of the cylinder;
// `unit` is the drive's number on its controller.
FdcCommand TransferCommand(std::uint8_t opcode, std::uint8_t unit, std::uint8_t head, std::uint8_t cylinder,
                           std::uint8_t headId, std::uint8_t record, std::uint8_t sizeCode,
                           std::uint8_t endOfTrack, std::uint8_t gap);

// FORMAT TRACK of `sectors` sectors; the address fields follow as the command's data.
FdcCommand FormatCommand(std::uint8_t unit, std::uint8_t head, std::uint8_t sizeCode, std::uint8_t sectors,
                         std::uint8_t gap, std::uint8_t fill);

// The data rate a drive of the kind reads and writes a density at, as the controller's rate select
// takes it (with the perpendicular mode an extra-density recording needs).
std::uint8_t DataRateOf(DriveKind kind, Density density);

}  // namespace duvo::floppy
