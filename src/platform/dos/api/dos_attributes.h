#pragma once

#include <cstdint>

namespace duvo::dos {

// The attribute byte of a directory entry, as DOS functions take and give it.
inline constexpr std::uint8_t kAttributeReadOnly = 0x01;
inline constexpr std::uint8_t kAttributeHidden = 0x02;
inline constexpr std::uint8_t kAttributeSystem = 0x04;
inline constexpr std::uint8_t kAttributeVolumeLabel = 0x08;
inline constexpr std::uint8_t kAttributeDirectory = 0x10;
inline constexpr std::uint8_t kAttributeArchive = 0x20;

// The bits a program may set on a file (43h, create): read-only, hidden, system, archive.
inline constexpr std::uint8_t kAttributeChangeable =
    kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeArchive;

}  // namespace duvo::dos
