#include "format/mac_volume_writer.h"

#include <algorithm>

#include "format/track_buffer_writer.h"
#include "format/volume_writer_events.h"
#include "disk_formats/hfs_date.h"
#include "disk_formats/hfs_mdb_layout.h"
#include "disk_formats/mac_template_set.h"

namespace duvo::format {

namespace {

constexpr std::uint16_t kSectorBytes = 512;
constexpr std::uint16_t kBootBlockBytes = disk_formats::kBootBlockSectors * kSectorBytes;

// The template of a resource name; the set always has the six names used here.
const disk_formats::HfsSector& Template(std::string_view name) {
    return disk_formats::FindMacTemplate(name)->bytes;
}

// The Master Directory Block with the volume created and last modified now: two readings of the clock,
// which may differ by a second.
disk_formats::HfsSector MasterDirectoryBlock(const disk_formats::LocalClock& clock) {
    disk_formats::HfsSector mdb = Template("BLK003_BIN");
    const disk_formats::HfsDiskDate created = disk_formats::HfsDateNow(clock);
    std::copy(created.begin(), created.end(), mdb.begin() + disk_formats::kDrCrDate);
    const disk_formats::HfsDiskDate modified = disk_formats::HfsDateNow(clock);
    std::copy(modified.begin(), modified.end(), mdb.begin() + disk_formats::kDrLsMod);
    return mdb;
}

}  // namespace

void WriteMacVolume(app::Program& program, int drive, StatusLines& status, const disk_formats::LocalClock& clock) {
    if (!program.machine) return;
    engine::HostBridge& bridge = program.machine->hostBridge();
    const engine::FloppyDriveEntry* entry = bridge.floppyDrives().At(drive);
    if (entry == nullptr) return;
    TrackBufferWriter writer(bridge, program.machine->bios().memory(), entry->biosUnit);

    status.SetDetail(status_text::kBootAndVolumeId);
    const disk_formats::HfsSector mdb = MasterDirectoryBlock(clock);
    // Boot blocks, MDB, volume bitmap and the extents file's header node: sectors 1 to 5 of head 0.
    writer.Fill(0, kBootBlockBytes, disk_formats::kBootBlockFill);
    writer.Put(kBootBlockBytes, mdb);
    writer.Put(kBootBlockBytes + kSectorBytes, Template("BLK004_BIN"));
    writer.Put(kBootBlockBytes + 2 * kSectorBytes, Template("BLK005_BIN"));
    writer.Write({.cylinder = 0, .head = 0, .firstSector = 1, .count = 5});
    // The catalog's header node and its one leaf node.
    writer.Put(0, Template("BLK109_BIN"));
    writer.Put(kSectorBytes, Template("BLK1010_BIN"));
    writer.Write({.cylinder = 0, .head = 1, .firstSector = 9, .count = 2});
    // The Desktop file's resource fork.
    writer.Put(0, Template("BLK0113_BIN"));
    writer.Write({.cylinder = 1, .head = 0, .firstSector = 13, .count = 1});
    program.LogEvent(kEventBootSectorWritten);
    bridge.UnlockDrive(drive);
}

}  // namespace duvo::format
