#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace duvo::disk_formats {

// Every multi-byte HFS field is big-endian on the disk. The structures stay in memory in that order
// and are converted field by field when a value is needed.

// A 16-bit value loaded as it lies on the disk, in host order.
constexpr std::uint16_t FromBigEndian16(std::uint16_t raw) {
    const auto bytes = std::bit_cast<std::array<std::uint8_t, 2>>(raw);
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

// A 32-bit value loaded as it lies on the disk, in host order.
constexpr std::uint32_t FromBigEndian32(std::uint32_t raw) {
    const auto bytes = std::bit_cast<std::array<std::uint8_t, 4>>(raw);
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           bytes[3];
}

// Fields in place. The caller keeps offset and size within the bytes.
constexpr std::uint16_t ReadBigEndian16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::array<std::uint8_t, 2> raw{bytes[offset], bytes[offset + 1]};
    return FromBigEndian16(std::bit_cast<std::uint16_t>(raw));
}

constexpr std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::array<std::uint8_t, 4> raw{bytes[offset], bytes[offset + 1], bytes[offset + 2],
                                          bytes[offset + 3]};
    return FromBigEndian32(std::bit_cast<std::uint32_t>(raw));
}

// Writes the low `size` bytes (1 to 4) of value, most significant first.
constexpr void WriteBigEndian(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t size,
                              std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
    }
}

}  // namespace duvo::disk_formats
