// The DOS volume writer's choices, one disk each: the boot template by DOS version and settings, the
// boot messages and file names, the label and serial number, bad tracks marked in both FATs and
// counted in the completion text. Every volume must still satisfy fsck.fat.
#include "format/dos_volume_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "format/format_statistics.h"
#include "format/main_dialog.h"
#include "format/volume_bytes.h"
#include "format/volume_writer_machine.h"
#include "disk_formats/disk_type_table.h"
#include "platform/dos/fat/mtools.h"

namespace duvo::format::test {
namespace {

using namespace std::literals;
namespace mtools = dos::fat::test;

// Bytes the boot sector must hold at an offset.
struct BootBytes {
    std::size_t offset;
    std::string_view bytes;
};

struct WriterCase {
    const char* story;
    int type = 6;
    int dosVersion = 7;
    void (*arrange)(app::Settings&, FormatRequest&, BadTrackMap&) = [](auto&, auto&, auto&) {};
    std::vector<BootBytes> boot = {};
    std::vector<std::uint16_t> badClusters = {};           // FF7h in both FATs; every other cluster free
    std::string_view rootLabel = "";                       // as mtools shows it; empty: none
    std::string_view serialField = "";                     // the main dialog's serial field afterwards
    std::string_view badLine = "0 bytes in bad sectors;";  // in the completion text
    std::string_view events = "JKLNOPQ";                   // the log's checkpoints passed
};

const WriterCase kWriterCases[] = {
    {.story = "a 1.44 meg disk without label or serial number",
     .boot = {{39, "\0\0\0\0NO NAME    FAT12   "sv}, {510, "\x55\xAA"}}},
    {.story = "a 720 k disk under DOS 7 boots with BOOT7_BIN",
     .type = 2,
     .boot = {{0, "\xEB\x40\x90"}, {3, "Duvo 7.0"}, {368, "IO      SYSMSDOS   SYS"}}},
    {.story = "under DOS 6 with BOOT_BIN",
     .type = 2,
     .dosVersion = 6,
     .arrange = [](auto&, FormatRequest& r, auto&) { r.includeLabel = true, r.label = "SIX"; },
     .boot = {{0, "\xEB\x51\x90"}, {3, "Duvo 5.0"}, {43, "SIX        "}},
     .rootLabel = "SIX        ",
     .events = "JKLMNOPQ"},
    {.story = "DOS 3 has no media ID: label and serial number come from the boot image alone",
     .type = 2,
     .dosVersion = 3,
     .arrange =
         [](auto&, FormatRequest& r, auto&) {
             r.includeLabel = true, r.label = "THREE";
             r.includeSerial = true, r.serial = 0x33333333;
         },
     .boot = {{0, "\xEB\x51\x90"}, {3, "Duvo 5.0"}, {39, "3333THREE      "}},
     .rootLabel = "THREE      "},
    {.story = "ForceOld keeps BOOT_BIN under DOS 7",
     .arrange = [](app::Settings& s, auto&, auto&) { s.forceOld = 1; },
     .boot = {{3, "Duvo 5.0"}}},
    {.story = "BootFromC 128 passes the boot to the first hard disk, the template's file names kept",
     .arrange = [](app::Settings& s, auto&, auto&) { s.bootFromC = 128, s.bootFiles[0] = "KERNEL.SYS"; },
     .boot = {{3, "Duvo C  "}, {368, "IO      SYSMSDOS   SYS"}, {509, "\x80\x55\xAA"}}},
    {.story = "boot file names in directory form, upper case",
     .arrange = [](app::Settings& s, auto&,
                   auto&) { s.bootFiles[0] = "kernel.sys", s.bootFiles[1] = "CONFIG"; },
     .boot = {{368, "KERNEL  SYSCONFIG     "}}},
    {.story = "boot messages with their markup",
     .arrange = [](app::Settings& s, auto&, auto&) { s.bootMessage1 = "Hello~^", s.bootMessage2 = "Bye^^~"; },
     .boot = {{392, "Hello\r\n\0"sv}, {441, "Bye\n\n\r\0"sv}}},
    {.story = "a ten-character label, in upper case as DOS keeps it in the root",
     .arrange = [](auto&, FormatRequest& r, auto&) { r.includeLabel = true, r.label = "Floppy2026"; },
     .boot = {{43, "FLOPPY2026 "}},
     .rootLabel = "FLOPPY2026 ",
     .events = "JKLMNOPQ"},
    {.story = "serial number 1A2B3C4D, and the next one offered",
     .arrange = [](app::Settings& s, FormatRequest& r,
                   auto&) { r.includeSerial = true, r.serial = 0x1A2B3C4D, s.incrementSerial = 1; },
     .boot = {{39, "\x4D\x3C\x2B\x1ANO NAME    "}},
     .serialField = "1a2b3c4e",
     .events = "JKLMNOPQ"},
    {.story = "the serial number after FFFFFFFF is 0",
     .arrange = [](app::Settings& s, FormatRequest& r,
                   auto&) { r.includeSerial = true, r.serial = 0xFFFFFFFF, s.incrementSerial = 1; },
     .boot = {{39, "\xFF\xFF\xFF\xFF"}},
     .serialField = "00000000",
     .events = "JKLMNOPQ"},
    {.story = "IncrementSerial leaves a serial number the format did not use",
     .arrange =
         [](app::Settings& s, FormatRequest& r, auto&) {
             r.includeLabel = true, r.label = "NOSERIAL", r.serial = 0x1234, s.incrementSerial = 1;
         },
     .boot = {{39, "\0\0\0\0NOSERIAL   "sv}},
     .rootLabel = "NOSERIAL   ",
     .events = "JKLMNOPQ"},
    {.story = "bad track (39, 1) of a 360 k disk",
     .type = 0,
     .arrange = [](auto&, auto&, BadTrackMap& b) { b.Mark(1, 39); },
     .badClusters = {351, 352, 353, 354, 355},
     .badLine = "5,120 bytes in bad sectors;"},
    {.story = "neighbouring bad tracks share a cluster, cylinder 0 holds none, and no system file took any",
     .type = 0,
     .arrange =
         [](app::Settings& s, FormatRequest& r, BadTrackMap& b) {
             b.Mark(1, 0), b.Mark(0, 39), b.Mark(1, 39);
             r.includeSystem = true, s.numBootFiles = 0;
         },
     .badClusters = {347, 348, 349, 350, 351, 352, 353, 354, 355},
     .badLine = "9,216 bytes in bad sectors;\n0 bytes used by system;"},
    {.story = "a bad track of 39 sectors on 3.2 meg",
     .type = 11,
     .arrange = [](auto&, auto&, BadTrackMap& b) { b.Mark(1, 10); },
     .badClusters = {393, 394, 395, 396, 397, 398, 399, 400, 401, 402,
                     403, 404, 405, 406, 407, 408, 409, 410, 411, 412},
     .badLine = "20,480 bytes in bad sectors;"},
};

TEST(DosVolumeWriter, ChoicesReachTheDisk) {
    mtools::PrepareToolEnvironment();
    for (const WriterCase& c : kWriterCases) {
        SCOPED_TRACE(c.story);
        const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(disk_formats::DiskType{c.type});
        WriterMachine machine(KindOffering(c.type), c.dosVersion);
        app::Program& program = machine.program();
        program.settings.log = 1;
        program.LogEvent(0);
        FormatRequest request = RequestFor(c.type);
        BadTrackMap badTracks;
        c.arrange(program.settings, request, badTracks);
        machine.LayTracks(request);
        RecordedStatus status;
        WriteDosVolume(program, request, badTracks, {}, status);
        const std::string text = FormatStatisticsText(CollectFormatStatistics(program, request, badTracks));
        EXPECT_NE(text.find(c.badLine), std::string::npos) << text;
        EXPECT_EQ(PassedEvents(machine.home() / "DUV4.LOG"), c.events);
        EXPECT_EQ(program.mainDialog->Text(main_dialog::kSerial), c.serialField);

        const std::vector<std::uint8_t> disk = machine.DiskBytes(request.cylinders, row.sectorsPerTrack);
        for (const BootBytes& expected : c.boot) {
            EXPECT_EQ(Text(disk, expected.offset, expected.bytes.size()), expected.bytes)
                << "offset " << expected.offset;
        }
        const std::size_t fatBytes = static_cast<std::size_t>(row.volume.sectorsPerFat) * 512;
        const std::span<const std::uint8_t> fat1(disk.data() + 512, fatBytes);
        const std::span<const std::uint8_t> fat2(disk.data() + 512 + fatBytes, fatBytes);
        EXPECT_TRUE(std::equal(fat1.begin(), fat1.end(), fat2.begin()));
        const int clusters = (static_cast<int>(disk.size() / 512) - disk_formats::FirstDataSector(row.volume)) /
                             row.volume.sectorsPerCluster;
        std::vector<std::uint16_t> marked;
        for (int cluster = 2; cluster < clusters + 2; ++cluster) {
            if (FatEntry(fat1, cluster) == 0xFF7) marked.push_back(static_cast<std::uint16_t>(cluster));
        }
        EXPECT_EQ(marked, c.badClusters);

        const std::string image = machine.SaveDiskImage(request.cylinders, row.sectorsPerTrack);
        const mtools::ToolRun fsck = mtools::FsckCheck(image);
        EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
        EXPECT_EQ(mtools::MtoolsLabel(image), c.rootLabel);
    }
}

// A quick format that keeps the old boot block: the old boot program and messages stay, the parameter
// block and the FAT head describe the new format, and the old serial number and label go, as the
// label's root directory entry went with cylinder 0.
TEST(DosVolumeWriter, QuickFormatKeepsTheOriginalBootBlockWithANewParameterBlock) {
    mtools::PrepareToolEnvironment();
    WriterMachine machine(floppy::DriveKind::k2880, 7);
    app::Program& program = machine.program();
    program.settings.bootMessage1 = "Old message~^";
    FormatRequest first = RequestFor(6);
    first.includeLabel = true, first.label = "OLDLABEL";
    first.includeSerial = true, first.serial = 0x11111111;
    machine.LayTracks(first);
    RecordedStatus status;
    WriteDosVolume(program, first, BadTrackMap{}, {}, status);
    const std::vector<std::uint8_t> before = machine.DiskBytes(first.cylinders, 18);

    // Recognition's copy, as a disk of another layout would have it.
    recognition::BootSectorCopy recognised;
    std::copy_n(before.begin(), recognised.size(), recognised.begin());
    std::fill(recognised.begin() + 11, recognised.begin() + 28, std::uint8_t{0x5A});
    std::fill(recognised.begin() + 512, recognised.end(), std::uint8_t{0x5A});
    program.settings.bootMessage1 = "New message";
    FormatRequest quick = RequestFor(6);
    quick.quickFormat = quick.keepBootBlock = true;
    machine.LayTracks(quick);
    WriteDosVolume(program, quick, BadTrackMap{}, recognised, status);

    const std::vector<std::uint8_t> after = machine.DiskBytes(quick.cylinders, 18);
    std::string expected = Text(before, 0, 515);
    expected.replace(39, 15, "\0\0\0\0NO NAME    "sv);
    EXPECT_EQ(Text(after, 0, 515), expected);
    EXPECT_EQ(Text(after, 392, 14), "Old message\r\n\0"sv);
    const mtools::ToolRun fsck = mtools::FsckCheck(machine.SaveDiskImage(quick.cylinders, 18));
    EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
}

// An older boot sector has no extended fields (no 29h at offset 38): where the label and serial number
// would lie is its boot code. Kept, it stays byte for byte but for the parameter block the format sets,
// whatever label and serial number were asked for; a label goes into the root directory alone, as
// DOS 3 kept it.
TEST(DosVolumeWriter, AKeptBootBlockWithoutExtendedFieldsGetsNoLabelOrSerial) {
    mtools::PrepareToolEnvironment();
    recognition::BootSectorCopy old{};
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(0x90 + i % 7);
    old[0] = 0xEB, old[1] = 0x3C, old[2] = 0x90;
    old[510] = 0x55, old[511] = 0xAA;
    std::fill(old.begin() + 28, old.begin() + 32, std::uint8_t{0});  // no hidden sectors
    ASSERT_NE(old[38], 0x29);

    for (const bool label : {false, true}) {
        SCOPED_TRACE(label ? "label and serial number" : "serial number");
        WriterMachine machine(floppy::DriveKind::k2880, 7);
        FormatRequest quick = RequestFor(6);
        quick.quickFormat = quick.keepBootBlock = true;
        quick.includeLabel = label, quick.label = "NEWLABEL";
        quick.includeSerial = true, quick.serial = 0x12345678;
        machine.LayTracks(quick);
        RecordedStatus status;
        WriteDosVolume(machine.program(), quick, BadTrackMap{}, old, status);

        const std::vector<std::uint8_t> after = machine.DiskBytes(quick.cylinders, 18);
        EXPECT_EQ(Text(after, 0, 11), Text(old, 0, 11));
        EXPECT_EQ(Text(after, 28, 512 - 28), Text(old, 28, 512 - 28))
            << "only the parameter block (11 to 27) is the format's";
        EXPECT_EQ(Text(after, 19, 2), "\x40\x0B"sv) << "2880 sectors";
        // fsck.fat takes those bytes for a label whatever the signature says, so mtools reads the disk.
        const std::string image = machine.SaveDiskImage(quick.cylinders, 18);
        EXPECT_EQ(mtools::MtoolsLabel(image), label ? "NEWLABEL   " : "");
        EXPECT_EQ(mtools::MtoolsFreeBytes(image), 2847u * 512u);
    }
}

}  // namespace
}  // namespace duvo::format::test
