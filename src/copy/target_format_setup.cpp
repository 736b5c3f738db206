/*
 * Works out how a target floppy is formatted when an image is written onto it. For a standard
 * type, BuildTargetFormatSetUp takes the catalogue's sector order and gap and the row's base
 * media. For a custom geometry, it takes the numbering from RebuildAddressList, the gap from
 * CustomGap, and the media from the density class DataRateClass picks, crossed with the target's
 * drive kind. A custom set-up starts with head 0's numbering, and RebuildAddressList is called
 * again for the other head, whose first sector number may differ.
 */
#include "copy/target_format_setup.h"

namespace duvo::copy {

namespace {

using disk_formats::kMaxSectorsPerTrack;
using disk_formats::SectorOrder;

constexpr int kSizeCode128 = 0;
constexpr int kSizeCode256 = 1;
constexpr int kSizeCode512 = 2;
constexpr int kSizeCode1024 = 3;
constexpr int kSizeCode2048 = 4;
constexpr int kSizeCode4096 = 5;

// 256-byte sectors beyond 16 a track are laid two to one over the first 18 positions.
constexpr int kInterleaved256Positions = 18;
constexpr int kMost256InOrder = 16;

// Sector counts of 512 bytes that take the numbering of the program's interleaved types (420 k,
// 1.4 meg, 1.6 meg, DMF and 3.2 meg); 39 sectors are numbered as 40.
int InterleavedTypeCount(int sectorsPerTrack) {
    // Example for 39: even positions get 1 .. 20 and odd positions 21 .. 39, so every sector from
    // 1 to 39 appears once.
    switch (sectorsPerTrack) {
        case 10:
        case 17:
        case 20:
        case 21:
            return sectorsPerTrack;
        case 39:
            return 40;
        default:
            return 0;
    }
}

// A row of the media table: the standard media whose data rate is selected before formatting.
struct MediaType {
    int lastCylinder;
    int sectorsPerTrack;
};

// By DataRateClass (row) and the target's drive kind (column).
constexpr MediaType kCustomMediaTypes[3][floppy::kDriveKindCount] = {
    // 360 k    720 k    1.2 meg   1.44 meg  2.88 meg
    {{39, 9}, {79, 9}, {39, 9}, {79, 9}, {79, 9}},     // double density
    {{39, 9}, {39, 9}, {79, 15}, {79, 18}, {79, 18}},  // high density
    {{39, 9}, {39, 9}, {39, 9}, {39, 9}, {79, 36}},    // extra-high density
};

}  // namespace

// Example: 512-byte sectors (code 2) with 18 a track give 1, high density; with 36 they give 2.
// Code 0 is always double density; codes 6 and above are high with one sector, else extra-high.
int DataRateClass(int sizeCode, int s) {
    switch (sizeCode) {
        case kSizeCode128:
            return 0;
        case kSizeCode256:
            return s <= 18 ? 0 : s <= 36 ? 1 : 2;
        case kSizeCode512:
            return s <= 10 ? 0 : s <= 21 ? 1 : 2;
        case kSizeCode1024:
            return s <= 5 ? 0 : s <= 10 ? 1 : 2;
        case kSizeCode2048:
            return s <= 2 ? 0 : s <= 5 ? 1 : 2;
        case kSizeCode4096:
            return s <= 1 ? 0 : s == 2 ? 1 : 2;
        default:
            return s <= 1 ? 1 : 2;
    }
}

// Example: code 2 with 18 sectors gives 26, with 21 gives the DMF setting, and with more than 36
// gives 40. Every code above 2 gives 80.
int CustomGap(int sizeCode, int s, int dmfGap) {
    switch (sizeCode) {
        case kSizeCode128:
            return 50;
        case kSizeCode256:
            return s == 17 || s == 18 ? 16 : 50;
        case kSizeCode512:
            if (s <= 9) return 80;
            if (s == 10) return 26;
            if (s <= 15) return 80;
            if (s <= 20) return 26;
            if (s <= 36) return dmfGap;
            return 40;
        default:
            return 80;
    }
}

// All 40 entries are written, whatever the sectors per track. Interleaved 512-byte counts number
// from 1 and ignore the head's first sector. For 256-byte tracks over 16 sectors, only the first
// 18 positions are interleaved: with first 1 and 18 sectors, positions 0, 1 and 2 get 1, 10 and 2.
void RebuildAddressList(TargetFormatSetUp& setUp, const ImageHeader& geometry, int head) {
    const int first = FirstSector(geometry, head);
    const int s = geometry.sectorsPerTrack;
    const int interleavedCount = geometry.sizeCode == kSizeCode512 ? InterleavedTypeCount(s) : 0;
    for (int i = 0; i < kMaxSectorsPerTrack; ++i) {
        int number = first + i;
        if (interleavedCount > 0) {
            number = disk_formats::SectorNumberAt(SectorOrder::kInterleave2to1, interleavedCount, i);
        } else if (geometry.sizeCode == kSizeCode256 && s > kMost256InOrder && i < kInterleaved256Positions) {
            number = first +
                     disk_formats::SectorNumberAt(SectorOrder::kInterleave2to1, kInterleaved256Positions, i) -
                     1;
        }
        // The cast keeps only the low 8 bits of a number past 255.
        setUp.addressList[i] = {static_cast<std::uint8_t>(number), geometry.sizeCode};
    }
}

// The standard branch needs a type 0 .. 11. The custom branch indexes the media table by a class
// of 0 .. 2 and by the drive kind.
TargetFormatSetUp BuildTargetFormatSetUp(const disk_formats::DiskCatalogue& catalogue,
                                         const ImageHeader& geometry, bool custom, floppy::DriveKind target) {
    TargetFormatSetUp setUp;
    setUp.custom = custom;
    if (custom) {
        RebuildAddressList(setUp, geometry, 0);
        setUp.gap = CustomGap(geometry.sizeCode, geometry.sectorsPerTrack, catalogue.DmfGap());
        const MediaType media = kCustomMediaTypes[DataRateClass(geometry.sizeCode, geometry.sectorsPerTrack)]
                                                 [static_cast<int>(target)];
        setUp.mediaLastCylinder = media.lastCylinder;
        setUp.mediaSectorsPerTrack = media.sectorsPerTrack;
        return setUp;
    }
    const disk_formats::TrackSectorOrder order = catalogue.SectorOrderOf(geometry.Type());
    // Only the type's own sector count is filled; the remaining entries keep their zero default.
    for (int i = 0; i < order.count; ++i) setUp.addressList[i] = {order.numbers[i], kSizeCode512};
    setUp.gap = catalogue.FormatGap(geometry.Type());
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(geometry.Type());
    setUp.mediaLastCylinder = row.baseLastCylinder;
    setUp.mediaSectorsPerTrack = row.baseSectorsPerTrack;
    return setUp;
}

}  // namespace duvo::copy
