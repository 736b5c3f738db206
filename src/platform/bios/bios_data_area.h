#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"

namespace duvo::bios {

// The fields of the BIOS data area (segment 40h) this BIOS keeps.
inline constexpr std::uint16_t kBiosDataSegment = 0x0040;

// Equipment word: bit 0 set when diskette drives are installed, bits 6-7 their count less one.
inline constexpr FarPointer kEquipmentWord{kBiosDataSegment, 0x0010};
// Conventional memory in KiB.
inline constexpr FarPointer kBaseMemoryKilobytes{kBiosDataSegment, 0x0013};
// Status of the last diskette request (what interrupt 13h returned in AH).
inline constexpr FarPointer kDisketteStatus{kBiosDataSegment, 0x0041};

}  // namespace duvo::bios
