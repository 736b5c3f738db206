#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "disk_formats/disk_type.h"

namespace duvo::copy {

inline constexpr std::size_t kImageHeaderSize = 8;
inline constexpr std::uint8_t kImageMarker = 1;
inline constexpr int kLargestSizeCode = 6;  // 8192-byte sectors

// The 8 bytes in front of the track data of a .ZDK image: the geometry of the disk it holds. Tracks
// follow in the order cylinder 0 head 0, cylinder 0 head 1, ...; each holds its sectors in ascending
// order of sector number, from the head's first sector number on.
struct ImageHeader {
    std::uint8_t marker = kImageMarker;
    std::uint8_t diskType = 0;  // DiskType 0 .. 11, or CUSTOM_TYPE
    std::uint8_t sides = 2;
    std::uint8_t cylinders = 0;
    std::uint8_t sizeCode = 2;  // bytes per sector = 128 << sizeCode
    std::uint8_t sectorsPerTrack = 0;
    std::uint8_t firstSectorSide0 = 1;
    std::uint8_t firstSectorSide1 = 1;

    // The type the byte names; not a valid one for a custom geometry.
    disk_formats::DiskType Type() const { return disk_formats::DiskType{diskType}; }

    friend bool operator==(const ImageHeader&, const ImageHeader&) = default;
};

std::array<std::uint8_t, kImageHeaderSize> HeaderBytes(const ImageHeader& header);
ImageHeader HeaderFromBytes(std::span<const std::uint8_t, kImageHeaderSize> bytes);

// 128 << code for codes 0 .. 6; 128 for any other code.
int BytesPerSector(int sizeCode);
// One track's bytes: sectors per track x bytes per sector.
std::uint32_t TrackBytes(const ImageHeader& header);
// The whole file: the header and every track, in 32 bits.
std::uint32_t ImageBytes(const ImageHeader& header);
// The first sector number of a head's tracks.
int FirstSector(const ImageHeader& header, int head);

// What the copy accepts as an image to write: the marker and a type the program writes (0 .. 11 or
// CUSTOM_TYPE). Types 12 to 15 and 17 have no row in the type table, so they are refused.
bool CopyAcceptsImage(const ImageHeader& header);
// What the chooser calls a disk image: as the copy's test, with at most two sides and a known size code.
bool ChooserAcceptsImage(const ImageHeader& header);

}  // namespace duvo::copy
