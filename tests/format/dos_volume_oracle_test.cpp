// Every DOS type formatted on a virtual drive and written by the DOS volume writer, then checked by
// tools we did not write: fsck.fat finds nothing wrong, mtools reads the label, serial number and free
// space, and the boot sector and FATs hold what the disk type says.
#include <gtest/gtest.h>

#include <cstdio>

#include "format/dos_volume_writer.h"
#include "format/format_statistics.h"
#include "format/volume_bytes.h"
#include "format/volume_writer_machine.h"
#include "disk_formats/disk_type_table.h"
#include "platform/dos/fat/mtools.h"

namespace duvo::format::test {
namespace {

namespace mtools = dos::fat::test;

// One run of the check: a disk type number and the cylinder count it is formatted at.
struct OracleCase {
    int type;
    int cylinders;
};

// Every DOS type at its default cylinders, and the types of 82 cylinders at 80 as well.
constexpr OracleCase kOracleCases[] = {
    {0, 40}, {1, 42}, {2, 80}, {3, 80}, {4, 80},  {5, 82},  {5, 80},  {6, 80},
    {8, 82}, {8, 80}, {9, 82}, {9, 80}, {10, 80}, {11, 82}, {11, 80},
};

// A boot sector field: where, how wide, what it must hold.
struct Field {
    // Offset into the boot sector, width in bytes (1, 2 or 4), and the little-endian value
    // expected there.
    std::size_t offset;
    int size;
    std::uint32_t value;
};

TEST(DosVolumeOracle, EveryTypeIsAVolumeTheToolsAccept) {
    mtools::PrepareToolEnvironment();
    for (const OracleCase c : kOracleCases) {
        const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(disk_formats::DiskType{c.type});
        const disk_formats::DosVolumeLayout& layout = row.volume;
        SCOPED_TRACE(testing::Message() << row.name << " at " << c.cylinders << " cylinders");
        // Each case gets a fresh machine offering a drive for the type, under DOS version 7.
        WriterMachine machine(KindOffering(c.type), 7);
        app::Program& program = machine.program();
        program.settings.log = 1;
        program.LogEvent(0);

        FormatRequest request = RequestFor(c.type, c.cylinders);
        request.includeLabel = true;
        request.label = "OKTYPE" + std::to_string(c.type);
        request.includeSerial = true;
        // 0xD0C00000 plus the type puts the type number in the low word, which mtools shows after
        // the dash: type 5 reads D0C0-0005.
        request.serial = 0xD0C00000u + static_cast<std::uint32_t>(c.type);
        machine.LayTracks(request);
        RecordedStatus status;
        WriteDosVolume(program, request, BadTrackMap{}, {}, status);
        EXPECT_FALSE(machine.DriveLocked());
        // Label and serial number were both asked for, so both detail lines follow the FAT and
        // Writing steps.
        EXPECT_EQ(status.lines,
                  (std::vector<std::string>{"detail FAT sectors...", "step Writing...",
                                            "detail Volume label...", "detail Serial number..."}));
        const FormatStatistics statistics = CollectFormatStatistics(program, request, BadTrackMap{});
        // Every checkpoint from J to Q must be passed.
        EXPECT_EQ(PassedEvents(machine.home() / "DUV4.LOG"), "JKLMNOPQ");

        const std::string image = machine.SaveDiskImage(c.cylinders, row.sectorsPerTrack);
        const mtools::ToolRun fsck = mtools::FsckCheck(image);
        EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
        // DOS labels fill 11 bytes padded with spaces: OKTYPE5 gets four trailing spaces.
        EXPECT_EQ(mtools::MtoolsLabel(image), request.label + std::string(11 - request.label.size(), ' '));
        char serial[16];
        std::snprintf(serial, sizeof serial, "D0C0-%04X", c.type);
        EXPECT_EQ(mtools::MtoolsSerial(image), serial);

        const std::vector<std::uint8_t> disk = machine.DiskBytes(c.cylinders, row.sectorsPerTrack);
        const std::span<const std::uint8_t> boot(disk.data(), 512);
        // Two heads: 18 sectors a track at 80 cylinders gives 2880 sectors.
        const std::uint32_t totalSectors = static_cast<std::uint32_t>(row.sectorsPerTrack * c.cylinders * 2);
        // Besides the layout's values: 512 bytes a sector, one reserved sector, two FATs, two
        // heads, extended signature 29h at 38, the serial number at 39 and 0xAA55 closing the
        // sector.
        const Field fields[] = {
            {11, 2, 512},
            {13, 1, static_cast<std::uint32_t>(layout.sectorsPerCluster)},
            {14, 2, 1},
            {16, 1, 2},
            {17, 2, static_cast<std::uint32_t>(layout.rootEntries)},
            {19, 2, totalSectors},
            {21, 1, layout.mediaByte},
            {22, 2, static_cast<std::uint32_t>(layout.sectorsPerFat)},
            {24, 2, static_cast<std::uint32_t>(row.sectorsPerTrack)},
            {26, 2, 2},
            {32, 4, 720},  // the template's, on every disk
            {38, 1, 0x29},
            {39, 4, request.serial},
            {510, 2, 0xAA55},
        };
        for (const Field& field : fields) {
            EXPECT_EQ(Little(boot, field.offset, field.size), field.value) << "offset " << field.offset;
        }
        EXPECT_EQ(Text(boot, 3, 8), "Duvo 7.0");
        EXPECT_EQ(Text(boot, 43, 11), request.label + std::string(11 - request.label.size(), ' '));
        EXPECT_EQ(Text(boot, 54, 8), "FAT12   ");
        EXPECT_EQ(Text(boot, 368, 22), "IO      SYSMSDOS   SYS");
        const std::string message = "B o o t i n g  S y s t e m . . .\r\n";
        // The message is compared with its terminating zero byte included.
        EXPECT_EQ(Text(boot, 392, message.size() + 1), message + '\0');

        // Both FATs alike: the head, then nothing but free clusters.
        const std::size_t fatBytes = static_cast<std::size_t>(layout.sectorsPerFat) * 512;
        // FAT 1 starts right after the single reserved boot sector, at byte 512, and FAT 2 follows
        // it directly.
        const std::vector<std::uint8_t> fat1(disk.begin() + 512, disk.begin() + 512 + fatBytes);
        const std::vector<std::uint8_t> fat2(disk.begin() + 512 + fatBytes,
                                             disk.begin() + 512 + 2 * fatBytes);
        EXPECT_EQ(fat1, fat2);
        std::vector<std::uint8_t> expectedFat(fatBytes, 0);
        // A fresh FAT12 head: the media byte, then FFh FFh covering the two reserved entries;
        // every cluster after that is free, 0.
        expectedFat[0] = layout.mediaByte;
        expectedFat[1] = expectedFat[2] = 0xFF;
        EXPECT_EQ(fat1, expectedFat);

        // Sectors after the boot sector, FATs and root directory, divided by sectors per cluster
        // and rounded down, give the data clusters.
        const std::uint32_t clusters =
            (totalSectors - static_cast<std::uint32_t>(disk_formats::FirstDataSector(layout))) /
            static_cast<std::uint32_t>(layout.sectorsPerCluster);
        const std::uint32_t clusterBytes = static_cast<std::uint32_t>(layout.sectorsPerCluster) * 512;
        // On a disk with no bad tracks, the first and last fields both equal clusters times
        // cluster bytes, the middle two are zero, and mtools must report the same free space.
        EXPECT_EQ(statistics, (FormatStatistics{clusters * clusterBytes, 0, 0, clusters * clusterBytes}));
        EXPECT_EQ(statistics.free, mtools::MtoolsFreeBytes(image));
    }
}

}  // namespace
}  // namespace duvo::format::test
