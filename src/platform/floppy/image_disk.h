#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/floppy/media_file.h"
#include "platform/floppy/medium.h"

namespace duvo::floppy {

// ImageDisk archives (.imd), the track-level format other imaging tools and emulators share: an
// ASCII header ended by 1Ah, then one record per track with its mode, sector numbering and one data
// record per sector. docs/disk-file-kinds.md says what it holds of our disks and what it does not.

inline constexpr std::string_view kImageDiskSignature = "IMD ";
inline constexpr std::uint8_t kImageDiskHeaderEnd = 0x1A;

// The track's mode: its data rate and FM or MFM recording.
enum class ImageDiskMode : std::uint8_t {
    kFm500 = 0,
    kFm300 = 1,
    kFm250 = 2,
    kMfm500 = 3,
    kMfm300 = 4,
    kMfm250 = 5,
};
inline constexpr int kImageDiskModeCount = 6;

// Bits of the head byte besides the head itself.
inline constexpr std::uint8_t kImageDiskCylinderMap = 0x80;
inline constexpr std::uint8_t kImageDiskHeadMap = 0x40;
inline constexpr std::uint8_t kImageDiskHeadBit = 0x01;

// The sector bytes of a whole disk, compressed sectors counted at their full size. The largest real
// disk holds about 4 MB; a file that stands for more is damaged.
inline constexpr std::size_t kImageDiskMaxData = 16u << 20;

inline constexpr std::uint8_t kImageDiskLargestSizeCode = 6;  // 8192-byte sectors
inline constexpr std::uint8_t kImageDiskSizeTable = 0xFF;     // sizes vary: a table of sizes follows

// The first byte of a sector's data record. Odd types carry the whole sector; even ones (but 0)
// one byte that fills it.
enum class ImageDiskRecord : std::uint8_t {
    kUnavailable = 0,
    kNormal = 1,
    kCompressed = 2,
    kDeleted = 3,
    kDeletedCompressed = 4,
    kError = 5,
    kErrorCompressed = 6,
    kDeletedError = 7,
    kDeletedErrorCompressed = 8,
};
inline constexpr int kImageDiskRecordCount = 9;

// The density our tracks keep for a track recorded in this mode. The mode names the data rate the
// reading drive used: 300 kbps is a double-density disk read in a 1.2 meg drive.
Density ImageDiskModeDensity(ImageDiskMode mode);

// True when the bytes begin with "IMD ".
bool HasImageDiskSignature(std::span<const std::uint8_t> bytes);

// Reads a whole ImageDisk file. Every count and length is checked against the file; on any failure
// `out` is left as it was and the result (kCorrupt) names the file and what is wrong. The file does
// not say what the disk's coating takes, so the medium takes at least `coatingHint`. Deleted-data
// marks, which our disks do not keep, are read as normal data.
MediaFileResult DecodeImageDisk(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                                Density coatingHint, Medium& out);

// Lays the medium out as an ImageDisk file whose header carries the time `written`. What the format
// cannot hold (1 Mbps tracks, sectors of more than 8192 bytes or of mixed sizes on a track) is
// refused with kKindCannotHold and a message that names the track image to use instead.
MediaFileResult EncodeImageDisk(const Medium& medium, const std::filesystem::path& path, std::time_t written,
                                std::vector<std::uint8_t>& out);

}  // namespace duvo::floppy
