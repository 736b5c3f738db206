#pragma once

#include <cstdint>

#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/far_pointer.h"

namespace duvo::bios {

// Where things stand in the BIOS ROM (segment F000h).
inline constexpr std::uint16_t kBiosSegment = 0xF000;

// The diskette services' entry point, where vector 13h points at power-on.
inline constexpr FarPointer kDisketteHandlerAddress{kBiosSegment, 0xEC59};

// The BIOS's own diskette parameter table, where vector 1Eh points at power-on.
inline constexpr FarPointer kDefaultParameterTableAddress{kBiosSegment, 0xEFC7};

// The tables set media type (18h) hands out lie right after the default one, one per media type.
constexpr FarPointer MediaParameterTableAddress(int mediaType) {
    return {kBiosSegment, static_cast<std::uint16_t>(kDefaultParameterTableAddress.offset +
                                                     kParameterTableSize * (mediaType + 1))};
}

}  // namespace duvo::bios
