// A "1.44 meg (MAC)" disk laid down track by track and written by the Mac HD volume writer, checked
// sector by sector and by hfsutils, which we did not write.
#include "format/mac_volume_writer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "format/dos_volume_writer.h"
#include "format/volume_bytes.h"
#include "format/volume_writer_machine.h"
#include "disk_formats/hfs_date.h"
#include "disk_formats/mac_template_set.h"
#include "platform/dos/fat/mtools.h"

namespace duvo::format::test {
namespace {

namespace mtools = dos::fat::test;
// Type number that RequestFor turns into the Mac format request used throughout the test.
constexpr int kMacType = 7;

TEST(MacVolumeWriter, AFreshHfsVolumeThatHfsutilsMounts) {
    namespace chrono = std::chrono;
    // A fixed instant, so the stamp the writer puts on the disk is known; with TZ=UTC0, hvol must
    // print this same wall time back.
    const chrono::sys_seconds formatted = chrono::sys_days{chrono::year{2026} / 12 / 12} + chrono::hours{15} +
                                          chrono::minutes{7} + chrono::seconds{42};
    // The clock always returns that instant's seconds since the epoch, so HfsDateNow below yields
    // the same bytes the writer stamped.
    const disk_formats::LocalClock clock = [&] { return formatted.time_since_epoch().count(); };
    WriterMachine machine(floppy::DriveKind::k1440, 7);
    app::Program& program = machine.program();
    // Logging is switched on so the writer's events reach DUV4.LOG, which PassedEvents reads back
    // after the write.
    program.settings.log = 1;
    program.LogEvent(0);
    const FormatRequest request = RequestFor(kMacType);
    // Tracks are laid down before the volume writer runs, so the writer works on a disk that
    // already has its track loop's fill.
    machine.LayTracks(request);
    RecordedStatus status;
    WriteMacVolume(program, request.drive, status, clock);
    EXPECT_FALSE(machine.DriveLocked());
    EXPECT_EQ(status.lines, std::vector<std::string>{"detail Boot and Vol ID sectors..."});
    EXPECT_EQ(PassedEvents(machine.home() / "DUV4.LOG"), "J");
    EXPECT_EQ(kMacFormatDoneText, "\nMac HD disk formatting complete:\n   Remove disk from drive.");

    // 18 sectors a track of 512 bytes, so logical sector n starts at byte n * 512.
    const std::vector<std::uint8_t> disk = machine.DiskBytes(request.cylinders, 18);
    EXPECT_EQ(Text(disk, 0, 1024), std::string(1024, '\xF6'));
    const disk_formats::HfsDiskDate now = disk_formats::HfsDateNow(clock);
    const std::string date(now.begin(), now.end());
    // The block at byte 1024 opens with the HFS signature and then two dates; 10 bytes = 2 + 4 +
    // 4, so each date is 4 bytes, and both come from the clock.
    EXPECT_EQ(Text(disk, 1024, 10), "BD" + date + date);
    for (const disk_formats::MacTemplate& sector : disk_formats::MacTemplateSet()) {
        SCOPED_TRACE(sector.name);
        std::string expected(sector.bytes.begin(), sector.bytes.end());
        // Logical sector 2 is that same block at byte 1024; its template bytes 2 to 9 are replaced
        // by the two dates, so only the stamp differs from the template.
        if (sector.logicalSector == 2) expected.replace(2, 8, date + date);
        EXPECT_EQ(Text(disk, static_cast<std::size_t>(sector.logicalSector) * 512, 512), expected);
    }
    // Sectors never written keep the track loop's fill.
    EXPECT_EQ(Text(disk, 5 * 512, 512), std::string(512, '\0'));
    // Sector 49 carries the same fill byte as the first 1024 bytes, unlike sector 5, which reads
    // as zeros.
    EXPECT_EQ(Text(disk, 49 * 512, 512), std::string(512, '\xF6'));

    const std::string folder = machine.home().path().string();
    const std::string image = machine.SaveDiskImage(request.cylinders, 18);
    // Each hfsutils command runs in the test home with HOME pointed there, so the tool's record of
    // the mounted volume stays inside the test; TZ=UTC0 makes it print times in UTC.
    const auto hfs = [&](const std::string& command) {
        return mtools::RunTool("cd '" + folder + "' && HOME='" + folder + "' TZ=UTC0 " + command);
    };
    const mtools::ToolRun mount = hfs("hmount '" + image + "'");
    // ASSERT stops the test here, since every later command needs a mounted volume.
    ASSERT_EQ(mount.exitCode, 0) << mount.output;
    const mtools::ToolRun volume = hfs("hvol");
    EXPECT_NE(volume.output.find("Volume name is \"untitled\""), std::string::npos) << volume.output;
    EXPECT_NE(volume.output.find("Volume was created on Sat Dec 12 15:07:42 2026"), std::string::npos)
        << volume.output;
    EXPECT_NE(volume.output.find("Volume has 1448448 bytes free"), std::string::npos) << volume.output;
    EXPECT_EQ(hfs("hls -la").output, "fi FNDR/ERIK       321         0 Mar  6  1995 Desktop\n");
    // Unmounting clears the mount record that hmount left in the test home.
    EXPECT_EQ(hfs("humount").exitCode, 0);
}

}  // namespace
}  // namespace duvo::format::test
