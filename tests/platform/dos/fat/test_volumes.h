#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace duvo::dos::fat::test {

// A FAT12 floppy layout: one reserved sector, two FATs, two heads, 512-byte sectors.
struct FloppyLayout {
    const char* name;
    int cylinders;
    int sectorsPerTrack;
    int rootEntries;
    int sectorsPerCluster;
    int sectorsPerFat;
    std::uint8_t mediaByte;

    int totalSectors() const { return cylinders * 2 * sectorsPerTrack; }
};

// The layouts the format operation writes, one per DOS disk type.
inline constexpr FloppyLayout kProgramLayouts[] = {
    // name          cyl spt root spc fat media
    {"360k", 40, 9, 112, 2, 2, 0xFD},     // 360 k (DOS)
    {"420k", 42, 10, 112, 2, 2, 0xFD},    // 420 k (DUVO)
    {"720k", 80, 9, 112, 2, 3, 0xF9},     // 720 k (DOS)
    {"800k", 80, 10, 112, 2, 3, 0xF9},    // 800 k (DUVO)
    {"1200k", 80, 15, 224, 1, 7, 0xF9},   // 1.2 meg (DOS)
    {"1400k", 82, 17, 224, 1, 9, 0xF9},   // 1.4 meg (DUVO)
    {"1440k", 80, 18, 224, 1, 9, 0xF0},   // 1.44 meg (DOS)
    {"1600k", 82, 20, 224, 1, 10, 0xF0},  // 1.6 meg (DUVO)
    {"1700k", 82, 21, 224, 1, 10, 0xF0},  // 1.7 meg (DMF)
    {"2880k", 80, 36, 240, 2, 9, 0xFF},   // 2.88 meg (DOS)
    {"3200k", 82, 39, 240, 2, 10, 0xFF},  // 3.2 meg (DUVO)
};

// An empty volume of the layout, as the format operation leaves it: boot sector with the
// extended record (serial number, "NO NAME", "FAT12"), both FATs starting with the media byte.
std::vector<std::uint8_t> MakeEmptyVolume(const FloppyLayout& layout,
                                          std::uint32_t serialNumber = 0x1A2B3C4D);

// A blank image file made by mkfs.fat with these arguments (besides -C, the file and its size in
// KiB); empty when mkfs.fat fails.
std::vector<std::uint8_t> MakeMkfsVolume(const std::string& folder, const std::string& arguments,
                                         int kilobytes);

}  // namespace duvo::dos::fat::test
