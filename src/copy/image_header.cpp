/*
 * Converts the image header to and from its bytes in field order, derives sector, track and image
 * sizes from it, and holds the two acceptance tests: the copy's and the chooser's stricter one.
 */
#include "copy/image_header.h"

#include "disk_formats/disk_type_table.h"

namespace duvo::copy {

namespace {

constexpr int kLargestSides = 2;

}  // namespace

std::array<std::uint8_t, kImageHeaderSize> HeaderBytes(const ImageHeader& header) {
    return {header.marker,           header.diskType,        header.sides,
            header.cylinders,        header.sizeCode,        header.sectorsPerTrack,
            header.firstSectorSide0, header.firstSectorSide1};
}

ImageHeader HeaderFromBytes(std::span<const std::uint8_t, kImageHeaderSize> bytes) {
    return {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]};
}

int BytesPerSector(int sizeCode) {
    // Size code 0 gives 128 bytes and code 2 gives 512. A code out of range falls back to 128.
    return sizeCode >= 0 && sizeCode <= kLargestSizeCode ? 128 << sizeCode : 128;
}

std::uint32_t TrackBytes(const ImageHeader& header) {
    return std::uint32_t{header.sectorsPerTrack} *
           static_cast<std::uint32_t>(BytesPerSector(header.sizeCode));
}

std::uint32_t ImageBytes(const ImageHeader& header) {
    // Example: 18 sectors × 512 bytes × 2 sides × 80 cylinders = 1,474,560 bytes, plus the header.
    return TrackBytes(header) * header.sides * header.cylinders + kImageHeaderSize;
}

int FirstSector(const ImageHeader& header, int head) {
    return head == 0 ? header.firstSectorSide0 : header.firstSectorSide1;
}

bool CopyAcceptsImage(const ImageHeader& header) {
    // The marker must match, and the type must be in the table or be the custom type.
    return header.marker == kImageMarker &&
           (header.Type().valid() || header.diskType == disk_formats::kCustomType);
}

bool ChooserAcceptsImage(const ImageHeader& header) {
    // The chooser also requires at most two sides and a known size code.
    return CopyAcceptsImage(header) && header.sides <= kLargestSides && header.sizeCode <= kLargestSizeCode;
}

}  // namespace duvo::copy
