#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/floppy/media_file.h"
#include "platform/floppy/medium.h"

namespace duvo::floppy {

// The DUVO track image (.dti): every track of a medium as the model holds it, unformatted tracks,
// odd IDs, mixed sizes and bad sectors included. docs/track-image-format.md describes the layout.

// "DUVODTI" and a DOS end-of-file mark, so that typing the file shows its name and stops.
inline constexpr std::array<std::uint8_t, 8> kTrackImageSignature = {'D', 'U', 'V', 'O', 'D', 'T', 'I', 0x1A};

inline constexpr std::uint16_t kTrackImageMajorVersion = 1;  // readers refuse a newer major version
inline constexpr std::uint16_t kTrackImageMinorVersion = 1;  // what this version writes: 1.1 keeps defects

inline constexpr std::size_t kTrackImageHeaderBytes = 32;  // the header this version writes
inline constexpr std::size_t kTrackRecordBytes = 8;        // before the track's sector records
inline constexpr std::size_t kSectorRecordBytes = 8;       // before the sector's data
inline constexpr std::size_t kDefectRecordBytes = 4;       // cylinder, head, sector, reserved

// Limits a file must keep. The largest real disk, every track full at extra-high density, comes to
// about 4 MB, so no honest file comes near the size cap.
inline constexpr std::size_t kTrackImageMaxBytes = 16u << 20;
inline constexpr int kTrackImageMaxSectors = 255;         // per track
inline constexpr std::size_t kTrackImageMaxData = 16384;  // bytes per sector: 128 << 7

// True when the bytes begin with the track image signature.
bool HasTrackImageSignature(std::span<const std::uint8_t> bytes);

// The message for a file too large to be any disk.
MediaFileResult TrackImageTooLarge(const std::filesystem::path& path, std::uintmax_t bytes);

// Reads a whole track image. Every count and length is checked against the file and the limits
// above; on any failure `out` is left as it was and the result says what is wrong (kCorrupt, or
// kNewerVersion for a file of a later major version). `path` only names the file in messages.
MediaFileResult DecodeTrackImage(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                                 Medium& out);

// Lays the medium out as a track image. Fails (kCannotWrite) only for a medium beyond the limits
// above, which the drives never make: what is written can always be read back.
MediaFileResult EncodeTrackImage(const Medium& medium, const std::filesystem::path& path,
                                 std::vector<std::uint8_t>& out);

}  // namespace duvo::floppy
