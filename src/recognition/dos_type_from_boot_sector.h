#pragma once

namespace duvo::recognition {

// Which DiskType a DOS boot sector describes, told by its sectors per track and, where two types share
// a track, by its size in KB (half its 16-bit total-sector count).
struct SectorsPerTrackRow {
    int sectorsPerTrack;
    int lowestKb;  // the sizes the row takes, both ends included
    int highestKb;
    int type;
};

inline constexpr int kAnySize = 0x7FFFFFFF;

inline constexpr SectorsPerTrackRow kSectorsPerTrackTable[] = {
    {10, 0, 459, 1},         // 420 k (DUVO): 10 sectors, below 460 KB
    {9, 401, kAnySize, 2},   // 720 k (DOS): 9 sectors, above 400 KB
    {10, 460, kAnySize, 3},  // 800 k (DUVO): 10 sectors, 460 KB or more
    {15, 0, kAnySize, 4},    // 1.2 meg (DOS)
    {17, 0, kAnySize, 5},    // 1.4 meg (DUVO)
    {18, 0, kAnySize, 6},    // 1.44 meg (DOS)
    {20, 0, kAnySize, 8},    // 1.6 meg (DUVO)
    {21, 0, kAnySize, 9},    // 1.7 meg (DMF)
    {36, 0, kAnySize, 10},   // 2.88 meg (DOS)
    {39, 0, kAnySize, 11},   // 3.2 meg (DUVO)
};

// Any other track, and 9 sectors with 400 KB or less.
inline constexpr int kFallbackDosType = 0;  // 360 k (DOS)

constexpr int DosTypeFromBootSector(int sectorsPerTrack, int sizeKb) {
    for (const SectorsPerTrackRow& row : kSectorsPerTrackTable) {
        if (row.sectorsPerTrack == sectorsPerTrack && sizeKb >= row.lowestKb && sizeKb <= row.highestKb) {
            return row.type;
        }
    }
    return kFallbackDosType;
}

}  // namespace duvo::recognition
