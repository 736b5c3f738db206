#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace duvo::base {

// Multi-byte numbers as they lie in a byte layout: FAT, the PC's memory and the file formats keep
// them little-endian, HFS big-endian. A field is loaded and stored where it lies, never by casting
// the buffer to a structure. The caller keeps `at` and the field's size within the bytes.

constexpr std::uint16_t LoadLe16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

constexpr std::uint32_t LoadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return LoadLe16(bytes, at) | std::uint32_t{LoadLe16(bytes, at + 2)} << 16;
}

constexpr void StoreLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

constexpr void StoreLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    StoreLe16(bytes, at, static_cast<std::uint16_t>(value));
    StoreLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

constexpr std::uint16_t LoadBe16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

constexpr std::uint32_t LoadBe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{LoadBe16(bytes, at)} << 16 | LoadBe16(bytes, at + 2);
}

// Stores the low `size` bytes (1 to 4) of value, most significant first: HFS has fields of every
// one of these sizes.
constexpr void StoreBe(std::span<std::uint8_t> bytes, std::size_t at, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
    }
}

}  // namespace duvo::base
