#pragma once

#include <cstdint>

#include "disk_formats/disk_type.h"

namespace duvo::disk_formats {

inline constexpr int kCustomType = 16;        // a custom copy geometry; no row of the table
inline constexpr int kHeads = 2;
inline constexpr int kBytesPerSector = 512;
inline constexpr std::uint8_t kSizeCode512 = 2;
inline constexpr int kMaxSectorsPerTrack = 40;  // room in the address-field list
inline constexpr int kDefaultDmfGap = 16;

enum class SectorOrder : std::uint8_t { kAscending, kInterleave2to1 };

// The cylinder counts the main dialog offers a type: the 40-track types a short list, the others a
// long one.
enum class CylinderList : std::uint8_t { kShort, kLong };
inline constexpr CylinderList kCylinderLists[] = {CylinderList::kShort, CylinderList::kLong};
inline constexpr int kCylinderListLengths[] = {45, 85};  // 1 .. 45, 1 .. 85
constexpr int CylinderListLength(CylinderList list) { return kCylinderListLengths[static_cast<int>(list)]; }

// The FAT12 volume a DOS type receives: one reserved sector, two FATs, 2 heads, 512-byte sectors.
struct DosVolumeLayout {
    int rootEntries;
    int sectorsPerCluster;
    int sectorsPerFat;
    std::uint8_t mediaByte;
    int fat2FirstSector;  // on cylinder 0, head 0 (1-based)
    int fat2OnHead0;      // sectors of FAT 2 on head 0 ...
    int fat2OnHead1;      // ... and the rest, from sector 1 of head 1
};

// One recipe for a floppy format.
struct DiskTypeRow {
    const char* name;           // shown verbatim in the type list, the status box and the prompts
    int cylinders;              // the default; the settings may change it
    CylinderList cylinderList;  // the counts the main dialog offers
    int sectorsPerTrack;
    int baseLastCylinder;     // the standard media whose data rate is selected before formatting
    int baseSectorsPerTrack;  // (set media type for format)
    int formatGap;            // gap 3 written when formatting (type 9: the setting, default given here)
    SectorOrder order;
    bool dos;                 // false for the Macintosh type, which has no FAT12 layout
    DosVolumeLayout volume;
};

// Each row: the geometry, then the FAT12 volume.
// clang-format off
inline constexpr DiskTypeRow kDiskTypeTable[kDiskTypeCount] = {
    // name            cyl list                  spt base cyl/spt  gap  order                          dos
    //  root spc fat media f2 h0 h1
    {"360 k (DOS)",    40, CylinderList::kShort, 9,  39, 9,  80,  SectorOrder::kAscending,      true,
     {112, 2, 2, 0xFD, 4, 2, 0}},
    {"420 k (DUVO)",   42, CylinderList::kShort, 10, 39, 9,  26,  SectorOrder::kInterleave2to1, true,
     {112, 2, 2, 0xFD, 4, 2, 0}},
    {"720 k (DOS)",    80, CylinderList::kLong,  9,  79, 9,  80,  SectorOrder::kAscending,      true,
     {112, 2, 3, 0xF9, 5, 3, 0}},
    {"800 k (DUVO)",   80, CylinderList::kLong,  10, 79, 9,  26,  SectorOrder::kInterleave2to1, true,
     {112, 2, 3, 0xF9, 5, 3, 0}},
    {"1.2 meg (DOS)",  80, CylinderList::kLong,  15, 79, 15, 80,  SectorOrder::kAscending,      true,
     {224, 1, 7, 0xF9, 9, 7, 0}},
    {"1.4 meg (DUVO)", 82, CylinderList::kLong,  17, 79, 15, 26,  SectorOrder::kInterleave2to1, true,
     {224, 1, 9, 0xF9, 11, 7, 2}},
    {"1.44 meg (DOS)", 80, CylinderList::kLong,  18, 79, 18, 108, SectorOrder::kAscending,      true,
     {224, 1, 9, 0xF0, 11, 8, 1}},
    {"1.44 meg (MAC)", 80, CylinderList::kLong,  18, 79, 18, 108, SectorOrder::kAscending,      false,
     {}},
    {"1.6 meg (DUVO)", 82, CylinderList::kLong,  20, 79, 18, 26,  SectorOrder::kInterleave2to1, true,
     {224, 1, 10, 0xF0, 12, 9, 1}},
    {"1.7 meg (DMF)",  82, CylinderList::kLong,  21, 79, 18, kDefaultDmfGap,
                                                                  SectorOrder::kInterleave2to1, true,
     {224, 1, 10, 0xF0, 12, 10, 0}},
    {"2.88 meg (DOS)", 80, CylinderList::kLong,  36, 79, 36, 80,  SectorOrder::kAscending,      true,
     {240, 2, 9, 0xFF, 11, 9, 0}},
    {"3.2 meg (DUVO)", 82, CylinderList::kLong,  39, 79, 36, 40,  SectorOrder::kInterleave2to1, true,
     {240, 2, 10, 0xFF, 12, 10, 0}},
};
// clang-format on

constexpr const DiskTypeRow& DiskTypeRowOf(DiskType type) {
    return kDiskTypeTable[type.number()];
}
constexpr const char* DiskTypeName(DiskType type) {
    return DiskTypeRowOf(type).name;
}

// The highest cylinder count the main dialog offers for a type.
constexpr int MaxCylinders(DiskType type) {
    return CylinderListLength(DiskTypeRowOf(type).cylinderList);
}

// Values that follow from a row alone.
constexpr int RootDirectorySectors(const DosVolumeLayout& v) { return v.rootEntries * 32 / kBytesPerSector; }
constexpr int FirstDataSector(const DosVolumeLayout& v) {
    return 1 + 2 * v.sectorsPerFat + RootDirectorySectors(v);
}

// The sector number (R) laid down at a physical position (0-based) of a track.
constexpr int SectorNumberAt(SectorOrder order, int sectorsPerTrack, int position) {
    if (order == SectorOrder::kAscending) return position + 1;
    if (position % 2 == 0) return position / 2 + 1;
    return (sectorsPerTrack + 1) / 2 + (position + 1) / 2;
}

}  // namespace duvo::disk_formats
