/*
 * Holds the parts of the type table that the settings change: each type's cylinder count, seeded
 * in the constructor from its row, and the DMF gap. It answers size and layout questions by
 * combining these with the constant rows.
 */
#include "disk_formats/disk_catalogue.h"

namespace duvo::disk_formats {

namespace {
constexpr const char* kCylindersKeys[kDiskTypeCount] = {"NTr0", "NTr1", "NTr2", "NTr3", "NTr4",  "NTr5",
                                                        "NTr6", "NTr7", "NTr8", "NTr9", "NTr10", "NTr11"};
constexpr int kFat12EntryBits = 12;
}  // namespace

const char* CylindersKey(DiskType type) {
    // The type must be valid (0 .. 11); it indexes a 12-entry array.
    return kCylindersKeys[type.number()];
}

DiskCatalogue::DiskCatalogue() {
    for (const DiskType type : kAllDiskTypes) cylinders_[type.number()] = DiskTypeRowOf(type).cylinders;
}

int DiskCatalogue::FormatGap(DiskType type) const {
    return type == kDmfType ? dmfGap_ : DiskTypeRowOf(type).formatGap;
}

std::int32_t DiskCatalogue::TotalSectors(DiskType type) const {
    // The cast comes before the multiply. Example: 82 cylinders x 21 x 2 heads = 3444.
    return static_cast<std::int32_t>(Cylinders(type)) * SectorsPerTrack(type) * kHeads;
}

TrackSectorOrder DiskCatalogue::SectorOrderOf(DiskType type) const {
    const DiskTypeRow& row = DiskTypeRowOf(type);
    TrackSectorOrder order;
    order.count = row.sectorsPerTrack;
    for (int position = 0; position < row.sectorsPerTrack; ++position) {
        order.numbers[position] =
            static_cast<std::uint8_t>(SectorNumberAt(row.order, row.sectorsPerTrack, position));
    }
    return order;
}

bool DiskCatalogue::FatDescribesEveryCluster(DiskType type, int cylinders) const {
    const DiskTypeRow& row = DiskTypeRowOf(type);
    if (!row.dos) return true;
    const DosVolumeLayout& volume = row.volume;
    const std::int32_t totalSectors = static_cast<std::int32_t>(cylinders) * row.sectorsPerTrack * kHeads;
    // Example for type 0 at 40 cylinders: 720 sectors, first data sector 1 + 4 + 7 = 12, clusters
    // (720 - 12) / 2 = 354, and FAT entries 2 x 512 x 8 / 12 = 682, so 356 <= 682 holds. A
    // trailing partial cluster is dropped.
    const std::int32_t clusters = (totalSectors - FirstDataSector(volume)) / volume.sectorsPerCluster;
    const std::int32_t fatEntries = volume.sectorsPerFat * kBytesPerSector * 8 / kFat12EntryBits;
    // Entries 0 and 1 are reserved; clusters are numbered from 2.
    return clusters + 2 <= fatEntries;
}

}  // namespace duvo::disk_formats
