#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "disk_formats/boot_sector_templates.h"

namespace duvo::disk_formats::test {

// What the DOS volume writer puts into a template's parameter block for one disk type.
struct FloppyGeometry {
    int totalSectors;
    int sectorsPerTrack;
    int sectorsPerCluster;
    int rootEntries;
    int sectorsPerFat;
    std::uint8_t media;
};

inline constexpr FloppyGeometry k1440Geometry{2880, 18, 1, 224, 9, 0xF0};
inline constexpr FloppyGeometry k720Geometry{1440, 9, 2, 112, 3, 0xF9};

// A FAT12 floppy image laid out as the system formats one: the boot sector from a template with the
// disk's parameter block, two FATs and the root directory; files take the next root entry and the next
// free clusters, one after another from cluster 2.
class TestFloppy {
public:
    TestFloppy(BootTemplate which, const FloppyGeometry& geometry);

    std::span<std::uint8_t, kBootSectorSize> BootSector() {
        return std::span<std::uint8_t, kBootSectorSize>(bytes_.data(), kBootSectorSize);
    }

    // `directoryName` in directory form, e.g. "IO      SYS". False when the root or the disk is full.
    bool AddFile(std::string_view directoryName, std::span<const std::uint8_t> contents);
    bool Save(const std::filesystem::path& path) const;

private:
    void SetFatEntry(int cluster, int value);

    FloppyGeometry geometry_;
    std::vector<std::uint8_t> bytes_;
    int nextEntry_ = 0;
    int nextCluster_ = 2;
};

}  // namespace duvo::disk_formats::test
