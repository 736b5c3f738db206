#pragma once

#include <array>

namespace duvo::disk_formats {

inline constexpr int kDiskTypeCount = 12;

// A disk type: a row of the type table, by the number the settings, the main dialog's type list, the
// event log and image headers keep for it. Made from a number only where such a number comes in.
class DiskType {
  public:
    constexpr DiskType() = default;
    constexpr explicit DiskType(int number) : number_(number) {}

    constexpr int number() const { return number_; }
    // Whether the number names a row of the table: numbers from files and headers may not.
    constexpr bool valid() const { return number_ >= 0 && number_ < kDiskTypeCount; }

    friend constexpr bool operator==(DiskType, DiskType) = default;

  private:
    int number_ = 0;
};

inline constexpr DiskType kMacType{7};  // the one type that gets an HFS volume, not FAT12
inline constexpr DiskType kDmfType{9};  // the type whose format gap is a setting

// Every type, in the table's order.
inline constexpr std::array<DiskType, kDiskTypeCount> kAllDiskTypes = [] {
    std::array<DiskType, kDiskTypeCount> all{};
    for (int n = 0; n < kDiskTypeCount; ++n) all[n] = DiskType{n};
    return all;
}();

}  // namespace duvo::disk_formats
