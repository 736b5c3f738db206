#pragma once

#include <cstdint>
#include <string>

namespace duvo::recognition {

// units x bytes per unit, as the 32-bit byte counts hold it. Only a damaged volume states a product
// past 32 bits; it stops at the largest count instead of wrapping round to a small one.
constexpr std::uint32_t VolumeByteCount(std::uint64_t units, std::uint64_t unitBytes) {
    const std::uint64_t bytes = units * unitBytes;
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(bytes);
}

// "1,457,664 bytes total disk space;\n1,457,664 bytes free.\n"
std::string CapacityText(std::uint32_t totalBytes, std::uint32_t freeBytes);

}  // namespace duvo::recognition
