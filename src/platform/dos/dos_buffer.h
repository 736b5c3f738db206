#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"

namespace duvo::dos {

// DOS's own transfer buffer in conventional memory: sectors of the file services pass through it on
// their way to and from interrupt 13h.
struct DosBuffer {
    bios::FarPointer at;
    std::uint32_t bytes = 0;
};

// A linear address as the far pointer with the smallest offset, so that the next 64 KiB counted
// from it never wrap around the segment.
constexpr bios::FarPointer Normalized(std::uint32_t linear) {
    return {static_cast<std::uint16_t>(linear >> 4), static_cast<std::uint16_t>(linear & 0x0F)};
}

}  // namespace duvo::dos
