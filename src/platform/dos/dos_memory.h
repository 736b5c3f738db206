#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"

namespace duvo::dos {

// Where DOS stands in the machine. Its entry points lie in the low memory DOS has always had
// (segment 70h); its data block (the drive parameter blocks and the transfer buffer) is taken from
// conventional memory when DOS is installed.
inline constexpr std::uint16_t kDosCodeSegment = 0x0070;
inline constexpr bios::FarPointer kInterrupt21Entry{kDosCodeSegment, 0x0100};
inline constexpr bios::FarPointer kInterrupt25Entry{kDosCodeSegment, 0x0200};
inline constexpr bios::FarPointer kInterrupt2FEntry{kDosCodeSegment, 0x0300};
inline constexpr bios::FarPointer kInterrupt13Hook{kDosCodeSegment, 0x0400};

// The data block: one drive parameter block per letter, then the transfer buffer, which holds the
// longest track a floppy drive can have (63 sectors).
inline constexpr std::uint16_t kDriveParameterBlockBytes = 0x21;
inline constexpr std::uint16_t kDriveParameterBlocksOffset = 0x0000;
inline constexpr std::uint16_t kTransferBufferOffset = 0x0400;
inline constexpr std::uint32_t kTransferBufferBytes = 0x8000;
inline constexpr std::uint32_t kDosDataBytes = kTransferBufferOffset + kTransferBufferBytes;

}  // namespace duvo::dos
