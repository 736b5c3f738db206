#pragma once

#include <array>
#include <cstdint>

#include "copy/image_header.h"
#include "disk_formats/disk_catalogue.h"
#include "platform/floppy/drive_kind.h"

namespace duvo::copy {

inline constexpr std::uint8_t kCopyFillByte = 0xE5;

// The sector number (R) and size code (N) of one AddressFieldList entry; the engine adds the track.
struct AddressEntry {
    std::uint8_t sector = 0;
    std::uint8_t sizeCode = 0;
    friend bool operator==(const AddressEntry&, const AddressEntry&) = default;
};

// What a target is formatted with when an image is written onto it: the sector numbering of a track,
// the gap, the media type selected for the format (BIOS function 18h) and the fill byte.
struct TargetFormatSetUp {
    bool custom = false;  // the numbering is rebuilt for each head
    std::array<AddressEntry, disk_formats::kMaxSectorsPerTrack> addressList{};
    int gap = 0;
    int mediaLastCylinder = 0;
    int mediaSectorsPerTrack = 0;
    std::uint8_t fill = kCopyFillByte;
};

// A standard image (type 0 .. 11, `custom` false) is formatted as its type; a custom geometry by the
// rules of its size code and sectors per track, with the list of head 0.
TargetFormatSetUp BuildTargetFormatSetUp(const disk_formats::DiskCatalogue& catalogue,
                                         const ImageHeader& geometry, bool custom, floppy::DriveKind target);
// A custom geometry's numbering for the tracks of `head`.
void RebuildAddressList(TargetFormatSetUp& setUp, const ImageHeader& geometry, int head);

// The density a custom geometry needs: 0 double, 1 high, 2 extra-high.
int DataRateClass(int sizeCode, int sectorsPerTrack);
// The format gap of a custom geometry.
int CustomGap(int sizeCode, int sectorsPerTrack, int dmfGap);

}  // namespace duvo::copy
