#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/floppy/media_file.h"
#include "platform/floppy/medium.h"

namespace duvo::floppy {

// Raw sector images (.img, .ima): 512-byte sectors in logical order (cylinder, then head, then
// sector 1..n) and nothing else. The file size is all there is to tell the geometry by.

inline constexpr int kRawSectorBytes = 512;
inline constexpr std::uint8_t kRawSizeCode = 2;  // 128 << 2 = 512

struct RawGeometry {
    int cylinders;
    int heads;
    int sectors;  // per track, numbered 1..sectors

    constexpr std::uintmax_t bytes() const {
        return static_cast<std::uintmax_t>(cylinders) * heads * sectors * kRawSectorBytes;
    }
    friend bool operator==(const RawGeometry&, const RawGeometry&) = default;
};

// Every geometry a raw image can have, one size each.
std::span<const RawGeometry> KnownRawGeometries();

// The geometry of a raw image of this many bytes; nullptr when the size is none we know.
const RawGeometry* RawGeometryForSize(std::uintmax_t bytes);

// The density a track of this many sectors was recorded at: a raw image does not say, but only one
// density fits so many 512-byte sectors on a track.
constexpr Density RawTrackDensity(const RawGeometry& geometry) {
    if (geometry.sectors <= 10) return Density::Double;  // 8, 9, 10 at 250/300 kbps
    if (geometry.sectors <= 21) return Density::High;    // 15, 17, 18, 20, 21 at 500 kbps
    return Density::Extra;                               // 36, 39 at 1 Mbps
}

// The message for a file whose size is that of no raw image.
MediaFileResult UnknownRawSize(const std::filesystem::path& path, std::uintmax_t bytes);

// Builds the medium a raw image holds. `path` only names the file in messages.
MediaFileResult DecodeRawImage(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                               Density coatingHint, Medium& out);

// Lays the medium out as a raw image, or refuses with kKindCannotHold (and a message that names the
// track image to use instead) when loading the image back would not give the same tracks.
MediaFileResult EncodeRawImage(const Medium& medium, const std::filesystem::path& path,
                               std::vector<std::uint8_t>& out);

}  // namespace duvo::floppy
