/*
 * Computes the byte counts for the DOS completion box. The bad bytes come from the bad clusters
 * derived here, and the total and free space come from DOS's own answer after it rereads the
 * drive. The text helper joins the four counts with thousands separators. Without a machine, only
 * the bad count is filled in.
 */
#include "format/format_statistics.h"

#include "format/fat_image.h"
#include "disk_formats/disk_type_table.h"
#include "recognition/format_thousands.h"

namespace duvo::format {

namespace {

constexpr std::uint16_t kInvalidDrive = 0xFFFF;  // function 36h's answer for a drive it does not know

std::uint32_t BadBytes(const FormatRequest& request, const BadTrackMap& badTracks) {
    if (!request.diskType.valid()) return 0;
    // Each bad cluster costs its whole size; for example, 3 clusters of 1 sector are 3 x 512 =
    // 1,536 bytes.
    const int perCluster = disk_formats::DiskTypeRowOf(request.diskType).volume.sectorsPerCluster;
    return static_cast<std::uint32_t>(BadClusters(request, badTracks).size()) *
           static_cast<std::uint32_t>(perCluster * disk_formats::kBytesPerSector);
}

}  // namespace

FormatStatistics CollectFormatStatistics(app::Program& program, const FormatRequest& request,
                                         const BadTrackMap& badTracks) {
    FormatStatistics statistics;
    statistics.bad = BadBytes(request, badTracks);
    if (!program.machine) return statistics;
    engine::HostBridge& bridge = program.machine->hostBridge();
    // The refresh comes first so that the registers read next describe the newly written volume.
    bridge.RefreshDosView(request.drive, [&program](int event) { program.LogEvent(event); });
    // Function 36h: sectors per cluster, free clusters, bytes per sector, total clusters.
    const bios::Registers space = bridge.frame().registers();
    // When AX reports an unknown drive, total and free stay 0, and so does usedBySystem.
    if (space.ax != kInvalidDrive) {
        // AX is sectors per cluster and CX is bytes per sector. For example, 1 x 512 bytes per
        // cluster with 2,847 total clusters in DX gives 1,457,664 bytes.
        const std::uint32_t bytesPerCluster = std::uint32_t{space.ax} * space.cx;
        statistics.total = std::uint32_t{space.dx} * bytesPerCluster;
        statistics.free = std::uint32_t{space.bx} * bytesPerCluster;
    }
    // Total holds the bad clusters and whatever is not free; never less than nothing.
    const std::uint32_t taken = statistics.total > statistics.free ? statistics.total - statistics.free : 0;
    // The system is credited only when its files were requested. If taken does not exceed bad,
    // usedBySystem stays 0.
    if (request.includeSystem && taken > statistics.bad) statistics.usedBySystem = taken - statistics.bad;
    return statistics;
}

std::string FormatStatisticsText(const FormatStatistics& statistics) {
    return recognition::FormatThousands(statistics.total) + " bytes total disk space;\n" +
           recognition::FormatThousands(statistics.bad) + " bytes in bad sectors;\n" +
           recognition::FormatThousands(statistics.usedBySystem) + " bytes used by system;\n" +
           recognition::FormatThousands(statistics.free) + " bytes free.";
}

}  // namespace duvo::format
