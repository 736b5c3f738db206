#pragma once

#include <array>
#include <cstdint>

#include "disk_formats/disk_type_table.h"

namespace duvo::disk_formats {

// The sector numbers of one track in the order they are laid down.
struct TrackSectorOrder {
    int count = 0;
    std::array<std::uint8_t, kMaxSectorsPerTrack> numbers{};
};

// The disk type table as the program uses it: the constant rows plus the two values the settings
// change, the cylinder count of each type (NTr0 .. NTr11) and the format gap of the DMF type (DMFGAP).
class DiskCatalogue {
public:
    DiskCatalogue();

    int Cylinders(DiskType type) const { return cylinders_[type.number()]; }
    void SetCylinders(DiskType type, int cylinders) { cylinders_[type.number()] = cylinders; }
    int DmfGap() const { return dmfGap_; }
    void SetDmfGap(int gap) { dmfGap_ = gap; }

    int SectorsPerTrack(DiskType type) const { return DiskTypeRowOf(type).sectorsPerTrack; }
    int FormatGap(DiskType type) const;
    // cylinders x sectors per track x 2 heads.
    std::int32_t TotalSectors(DiskType type) const;
    // What the user sees: two 512-byte sectors per cylinder and sector position.
    int SizeK(DiskType type) const { return Cylinders(type) * SectorsPerTrack(type); }
    TrackSectorOrder SectorOrderOf(DiskType type) const;

    // Whether the type's FAT has an entry for every cluster of the volume at this cylinder count. Its
    // sectors per FAT do not grow with the cylinders, so a count past the default can outgrow it.
    // Always true for the Macintosh type, which has no FAT.
    bool FatDescribesEveryCluster(DiskType type, int cylinders) const;

  private:
    std::array<int, kDiskTypeCount> cylinders_;
    int dmfGap_ = kDefaultDmfGap;
};

// Settings keys of the two changeable values.
inline constexpr const char* kDmfGapKey = "DMFGAP";
// "NTr0" .. "NTr11".
const char* CylindersKey(DiskType type);

}  // namespace duvo::disk_formats
