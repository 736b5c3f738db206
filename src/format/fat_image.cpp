/*
 * Builds the list of clusters to mark bad from a DOS disk type's row and the BadTrackMap, then
 * builds the FAT sector image that carries those marks. Both functions go through DosRow, so an
 * invalid type, or a type without a DOS row, gives an empty result. Both also bound clusters with
 * ClusterLimit, so a bad track lying past the volume or past what the FAT can address adds
 * nothing. BadClusters feeds BuildFatImage, and dos::fat::FatTable packs the 12-bit entries.
 */
#include "format/fat_image.h"

#include <algorithm>
#include <utility>

#include "disk_formats/disk_type_table.h"
#include "platform/dos/fat/fat_table.h"

namespace duvo::format {

namespace {

// FAT entries 0 and 1 are reserved, so the first data cluster is 2; sector offsets from the first
// data sector are shifted by this.
constexpr int kFirstCluster = 2;
constexpr std::uint8_t kFatFiller = 0xFF;

const disk_formats::DiskTypeRow* DosRow(const FormatRequest& request) {
    // Null for an invalid type and for a row without a DOS volume; both callers then return an
    // empty result.
    if (!request.diskType.valid()) return nullptr;
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(request.diskType);
    return row.dos ? &row : nullptr;
}

// One past the highest cluster that both the volume has and its FAT can describe.
int ClusterLimit(const disk_formats::DiskTypeRow& row, int cylinders) {
    const disk_formats::DosVolumeLayout& volume = row.volume;
    const int dataSectors =
        row.sectorsPerTrack * cylinders * disk_formats::kHeads - disk_formats::FirstDataSector(volume);
    // A disk too small for its own system area gives 0 clusters instead of a negative count.
    const int volumeClusters = std::max(dataSectors, 0) / volume.sectorsPerCluster;
    // Each FAT12 entry takes 12 bits, so a byte holds two thirds of an entry. For example, 9
    // sectors per FAT give 9 x 512 x 2 / 3 = 3072 entries, the two reserved ones included.
    const int fatEntries = volume.sectorsPerFat * disk_formats::kBytesPerSector * 2 / 3;
    return std::min(kFirstCluster + volumeClusters, fatEntries);
}

}  // namespace

std::vector<std::uint16_t> BadClusters(const FormatRequest& request, const BadTrackMap& badTracks) {
    std::vector<std::uint16_t> clusters;
    const disk_formats::DiskTypeRow* row = DosRow(request);
    if (row == nullptr) return clusters;
    const int sectors = row->sectorsPerTrack;
    const int perCluster = row->volume.sectorsPerCluster;
    const int firstData = disk_formats::FirstDataSector(row->volume);
    const int limit = ClusterLimit(*row, request.cylinders);
    // The loop starts at 1 because cylinder 0 is system area, and it stops where the map's own
    // cylinders end.
    const int cylinders = std::min(request.cylinders, BadTrackMap::kCylinders);
    // Cylinders and then heads ascend, so track sectors and the clusters they give come out in
    // ascending order; this is what lets std::unique remove every duplicate below.
    for (int cylinder = 1; cylinder < cylinders; ++cylinder) {
        for (int head = 0; head < disk_formats::kHeads; ++head) {
            if (!badTracks.IsBad(head, cylinder)) continue;
            // Sectors are counted over the whole disk, head varying fastest.
            const int first = (disk_formats::kHeads * cylinder + head) * sectors;
            const int last = first + sectors - 1;
            // Integer division maps the track's first and last sectors to the clusters holding
            // them, so a cluster that straddles a track boundary counts whole.
            for (int cluster = kFirstCluster + (first - firstData) / perCluster;
                 cluster <= kFirstCluster + (last - firstData) / perCluster && cluster < limit; ++cluster) {
                clusters.push_back(static_cast<std::uint16_t>(cluster));
            }
        }
    }
    // Two neighbouring tracks may share a cluster.
    clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
    return clusters;
}

std::vector<std::uint8_t> BuildFatImage(const FormatRequest& request,
                                        const std::vector<std::uint16_t>& badClusters) {
    const disk_formats::DiskTypeRow* row = DosRow(request);
    if (row == nullptr) return {};
    // Zero-filled, since a zero FAT12 entry marks a free cluster.
    std::vector<std::uint8_t> fat(
        static_cast<std::size_t>(row->volume.sectorsPerFat) * disk_formats::kBytesPerSector, 0);
    // The first three bytes hold reserved entries 0 and 1: the media byte, then filler.
    fat[0] = row->volume.mediaByte;
    fat[1] = kFatFiller;
    fat[2] = kFatFiller;
    // DOS's own FAT12 table packs the entries; its data clusters end where the FAT or the volume does.
    dos::fat::FatTable table;
    const int limit = ClusterLimit(*row, request.cylinders);
    // The table is given the count of data clusters, which is the limit minus the two reserved
    // entries.
    table.Reset(std::move(fat), static_cast<std::uint32_t>(limit - kFirstCluster), disk_formats::kBytesPerSector);
    for (const std::uint16_t cluster : badClusters) {
        // A cluster the table does not accept as a data cluster is skipped rather than written.
        if (table.IsDataCluster(cluster)) table.SetEntry(cluster, kBadClusterMark);
    }
    return table.bytes();
}

}  // namespace duvo::format
