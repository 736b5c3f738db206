/*
 * Loads and stores 16- and 32-bit little-endian numbers at a byte offset in a span; the 32-bit
 * forms work as two 16-bit halves, the low half at the lower offset.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace duvo::dos::fat {

// FAT keeps every multi-byte number little-endian.
inline std::uint16_t LoadLe16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Bytes 0x34 then 0x12 load as 0x1234.
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t LoadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return LoadLe16(bytes, at) | std::uint32_t{LoadLe16(bytes, at + 2)} << 16;
}

inline void StoreLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void StoreLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    StoreLe16(bytes, at, static_cast<std::uint16_t>(value));
    StoreLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace duvo::dos::fat
