#pragma once

#include <cstdint>

namespace duvo::bios {

// A real-mode address: segment and offset. Many pairs name the same byte; Linear() is the byte.
struct FarPointer {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;

    // Up to FFFF:FFFF = 10FFEFh, just past the first megabyte (the high memory area).
    constexpr std::uint32_t Linear() const { return (std::uint32_t{segment} << 4) + offset; }

    friend constexpr bool operator==(const FarPointer&, const FarPointer&) = default;
};

}  // namespace duvo::bios
