#pragma once

#include <cstdint>
#include <span>

#include "platform/dos/api/dos_timestamp.h"
#include "platform/dos/fat/directory_name.h"

namespace duvo::dos::fat {

inline constexpr std::uint32_t kEntryBytes = 32;
inline constexpr char kEntryEnd = 0x00;        // first name byte: this and every later entry are unused
inline constexpr char kEntryDeleted = '\xE5';  // first name byte: a deleted entry
inline constexpr char kEntryStoredE5 = 0x05;   // first name byte standing for a real E5h
inline constexpr std::uint8_t kAttributeLongName = 0x0F;  // the pieces of long names DOS 7 keeps

// One 32-byte directory entry, as find first/next reports it.
struct DirectoryEntry {
    DirectoryName name{};  // the E5h a name may begin with is given back as E5h, not 05h
    std::uint8_t attributes = 0;
    DosTimestamp written;
    std::uint16_t firstCluster = 0;
    std::uint32_t size = 0;
};

// The entry's fields read from / written into its 32 bytes. Writing leaves the other bytes
// (creation and access stamps, reserved) as they are.
DirectoryEntry DecodeEntry(std::span<const std::uint8_t, kEntryBytes> bytes);
void EncodeEntry(const DirectoryEntry& entry, std::span<std::uint8_t, kEntryBytes> bytes);

}  // namespace duvo::dos::fat
