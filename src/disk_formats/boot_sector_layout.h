#pragma once

#include <cstddef>
#include <cstdint>

namespace duvo::disk_formats {

// Where the fields of a FAT12 boot sector lie, for the sectors the templates make and for any boot sector
// read from a disk. Multi-byte values are little-endian.
inline constexpr std::size_t kBootSectorSize = 512;

// BIOS parameter block.
inline constexpr std::size_t kBpbBytesPerSector = 11;     // 2 bytes
inline constexpr std::size_t kBpbSectorsPerCluster = 13;  // 1
inline constexpr std::size_t kBpbReservedSectors = 14;    // 2
inline constexpr std::size_t kBpbFatCount = 16;           // 1
inline constexpr std::size_t kBpbRootEntries = 17;        // 2
inline constexpr std::size_t kBpbTotalSectors = 19;       // 2
inline constexpr std::size_t kBpbMediaByte = 21;          // 1
inline constexpr std::size_t kBpbSectorsPerFat = 22;      // 2
inline constexpr std::size_t kBpbSectorsPerTrack = 24;    // 2
inline constexpr std::size_t kBpbHeads = 26;              // 2

// Extended fields, there only when the signature byte says so; elsewhere these bytes are boot code.
inline constexpr std::size_t kBootExtendedSignatureOffset = 38;
inline constexpr std::uint8_t kBootExtendedSignature = 0x29;
inline constexpr std::size_t kBootSerialOffset = 39;  // 4 bytes
inline constexpr std::size_t kBootLabelOffset = 43;
inline constexpr std::size_t kBootLabelSize = 11;
inline constexpr std::size_t kBootFileSystemTypeOffset = 54;
inline constexpr std::size_t kBootFileSystemTypeSize = 8;

// Names of the two boot files in directory form: 8 name and 3 extension characters, blank-padded.
inline constexpr std::size_t kBootFileName1Offset = 368;
inline constexpr std::size_t kBootFileName2Offset = 379;
inline constexpr std::size_t kBootFileNameSize = 11;

// The two messages, zero-terminated; each with its zero must end before its End offset.
inline constexpr std::size_t kBootMessage1Offset = 392;
inline constexpr std::size_t kBootMessage1End = 441;
inline constexpr std::size_t kBootMessage2Offset = 441;
inline constexpr std::size_t kBootMessage2End = 509;

// The BIOS drive CBOOT_BIN passes the boot to (80h: the first hard disk).
inline constexpr std::size_t kCBootDriveOffset = 509;

inline constexpr std::size_t kBootSignatureOffset = 510;  // 55h AAh

// The settings allow 43 and 63 characters; with the terminating zero they must fit.
static_assert(kBootMessage1Offset + 43 + 1 <= kBootMessage1End);
static_assert(kBootMessage2Offset + 63 + 1 <= kBootMessage2End);

}  // namespace duvo::disk_formats
