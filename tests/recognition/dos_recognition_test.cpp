// DOS and OS/2 XDF disks: the type from the boot sector, the capacity DOS reports, label and serial
// number, on volumes of our own, of mkfs.fat and of mtools.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "disk_formats/boot_sector_layout.h"
#include "disk_formats/disk_type_table.h"
#include "platform/base/byte_order.h"
#include "platform/dos/fat/mtools.h"
#include "recognition/boot_sector_geometry.h"
#include "recognition/dos_type_from_boot_sector.h"
#include "recognition/format_thousands.h"
#include "recognition/recognition_bench.h"
#include "recognition/test_media.h"

namespace duvo::recognition::test {
namespace {

using dos::test::RunTool;

// Builds the two capacity lines that start the disk information, with FormatThousands grouping
// each number.
std::string Capacity(std::uint32_t total, std::uint32_t free) {
    return FormatThousands(total) + " bytes total disk space;\n" + FormatThousands(free) + " bytes free.\n";
}

TEST(DosTypeFromBootSector, TheSectorsPerTrackTable) {
    struct Case {
        int sectorsPerTrack;
        int totalSectors;
        int type;
    };
    // Totals are in 512-byte sectors and the call receives half, in kilobytes. With 9 sectors per
    // track, 800 (400 KB) is still type 0 while 802 (401 KB) is type 2. With 10, 918 (459 KB) is
    // type 1 and 920 (460 KB) is type 3. Sector counts not listed, such as 8 or 0, give 0.
    constexpr Case kCases[] = {
        {9, 720, 0},     // 360 k
        {9, 800, 0},     // 400 KB: still 360 k
        {9, 802, 2},     // 401 KB: 720 k
        {9, 1440, 2},    // 720 k
        {10, 840, 1},    // 420 k
        {10, 918, 1},    // 459 KB: 420 k
        {10, 920, 3},    // 460 KB: 800 k
        {10, 1600, 3},   // 800 k
        {15, 2400, 4},   // 1.2 meg
        {17, 2788, 5},   // 1.4 meg
        {18, 2880, 6},   // 1.44 meg
        {20, 3280, 8},   // 1.6 meg
        {21, 3444, 9},   // 1.7 meg DMF
        {36, 5760, 10},  // 2.88 meg
        {39, 6396, 11},  // 3.2 meg
        {8, 640, 0},     // anything else
        {0, 2880, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(DosTypeFromBootSector(c.sectorsPerTrack, c.totalSectors / 2), c.type)
            << c.sectorsPerTrack << " sectors, " << c.totalSectors << " in all";
    }
}

TEST(BootGeometry, CylindersFromTheParameterBlockAndNoneWithoutSectorsOrHeads) {
    struct Case {
        int totalSectors, sectorsPerTrack, heads;
        std::optional<BootSectorGeometry> geometry;
    };
    // Cylinders are total sectors divided by sectors per track times heads: 2880/(18×2) = 80,
    // 3444/(21×2) = 82, and 2881 also truncates to 80. A zero total still gives a geometry with 0
    // cylinders, but zero sectors per track or zero heads gives none.
    const Case kCases[] = {
        {2880, 18, 2, BootSectorGeometry{80, 2, 18}},
        {3444, 21, 2, BootSectorGeometry{82, 2, 21}},
        {2881, 18, 2, BootSectorGeometry{80, 2, 18}},  // each division truncates
        {0, 18, 2, BootSectorGeometry{0, 2, 18}},
        {2880, 0, 2, std::nullopt},
        {2880, 18, 0, std::nullopt},
        {0, 0, 0, std::nullopt},
    };
    for (const Case& c : kCases) {
        // The copy starts zeroed, and only the three fields under test are set, in little-endian
        // order.
        BootSectorCopy boot{};
        base::StoreLe16(boot, disk_formats::kBpbTotalSectors, static_cast<std::uint16_t>(c.totalSectors));
        base::StoreLe16(boot, disk_formats::kBpbSectorsPerTrack,
                        static_cast<std::uint16_t>(c.sectorsPerTrack));
        base::StoreLe16(boot, disk_formats::kBpbHeads, static_cast<std::uint16_t>(c.heads));
        EXPECT_EQ(BootGeometry(boot), c.geometry)
            << c.totalSectors << "/" << c.sectorsPerTrack << "/" << c.heads;
    }
}

// Every DOS type the format writes reads back as that type, with its geometry, label and serial number.
TEST(DosRecognition, EveryDosTypeOfOurOwnVolumes) {
    for (int type = 0; type < disk_formats::kDiskTypeCount; ++type) {
        const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(disk_formats::DiskType{type});
        // Only rows marked dos are formatted and recognised here.
        if (!row.dos) continue;
        SCOPED_TRACE(row.name);
        RecognitionBench bench;
        // Serial 0x1234ABCD is expected back as 1234-abcd, in lower case with a dash between the
        // halves.
        bench.InsertRaw(ProgramDosVolume(type, 0x1234ABCD, "PROGRAM"));
        EXPECT_EQ(bench.Recognise(), type);
        EXPECT_EQ(bench.result.kind, DiskKind::kDos);
        EXPECT_EQ(BootGeometry(bench.result.bootSector),
                  (BootSectorGeometry{row.cylinders, disk_formats::kHeads, row.sectorsPerTrack}));

        // The expected size is the sectors after FirstDataSector, rounded down to whole clusters,
        // times the sector size; a freshly made volume is all free.
        const int totalSectors = row.cylinders * disk_formats::kHeads * row.sectorsPerTrack;
        const disk_formats::DosVolumeLayout& v = row.volume;
        const std::uint32_t bytes = (totalSectors - disk_formats::FirstDataSector(v)) / v.sectorsPerCluster *
                                    v.sectorsPerCluster * disk_formats::kBytesPerSector;
        EXPECT_EQ(bench.result.totalBytes, bytes);
        EXPECT_EQ(bench.result.freeBytes, bytes);
        // The label is padded to 11 characters. The disk information puts the serial on its own
        // line, while the volume line joins them with one more space.
        EXPECT_EQ(bench.result.diskInformation,
                  Capacity(bytes, bytes) + "Volume label is PROGRAM    \nSerial# 1234-abcd");
        EXPECT_EQ(bench.result.volumeLine, "Volume label is PROGRAM     Serial# 1234-abcd");
        EXPECT_EQ(bench.events, (std::vector<int>{14, 15, 16}));
    }
}

struct ToolVolume {
    const char* name;
    const char* command;  // makes IMG; run in the bench's home folder
    int type;
    std::uint32_t totalBytes;  // what DOS itself reports for the standard sizes; 0: as mtools counts free
    // Labels shorter than 11 characters carry trailing spaces, and a volume made without -n reads
    // "NO NAME    ".
    const char* label;         // as the media ID gives it: the boot sector's 11 characters
    const char* serial;
};

// Standard and extended geometries as mkfs.fat and mtools make them, labels of 11 characters, fewer
// than 8 and none, given serial numbers.
constexpr ToolVolume kToolVolumes[] = {
    {"mkfs.fat 360", "mkfs.fat -C -F 12 -n SHORT -i 1A2B3C4D IMG 360", 0, 362496, "SHORT      ", "1a2b-3c4d"},
    {"mkfs.fat 720", "mkfs.fat -C -F 12 -n ELEVENCHARS -i 0000FFFF IMG 720", 2, 730112, "ELEVENCHARS",
     "0000-ffff"},
    {"mkfs.fat 1200", "mkfs.fat -C -F 12 -i FFFF0000 IMG 1200", 4, 1213952, "NO NAME    ", "ffff-0000"},
    {"mkfs.fat 1440", "mkfs.fat -C -F 12 -n TESTDISK -i 1A2B3C4D IMG 1440", 6, 1457664, "TESTDISK   ",
     "1a2b-3c4d"},
    {"mkfs.fat 2880", "mkfs.fat -C -F 12 -n TESTDISK -i 1A2B3C4D IMG 2880", 10, 2931712, "TESTDISK   ",
     "1a2b-3c4d"},
    {"mkfs.fat 42 x 10", "mkfs.fat -C -F 12 -f 2 -r 112 -s 2 -g 2/10 -n A -i 1 IMG 420", 1, 0, "A          ",
     "0000-0001"},
    {"mkfs.fat 80 x 10", "mkfs.fat -C -F 12 -f 2 -r 112 -s 2 -g 2/10 -n A -i 1 IMG 800", 3, 0, "A          ",
     "0000-0001"},
    {"mkfs.fat 82 x 17", "mkfs.fat -C -F 12 -f 2 -r 224 -s 1 -g 2/17 -n A -i 1 IMG 1394", 5, 0, "A          ",
     "0000-0001"},
    {"mkfs.fat 82 x 20", "mkfs.fat -C -F 12 -f 2 -r 224 -s 1 -g 2/20 -n A -i 1 IMG 1640", 8, 0, "A          ",
     "0000-0001"},
    {"mkfs.fat 82 x 21", "mkfs.fat -C -F 12 -f 2 -r 224 -s 1 -g 2/21 -n A -i 1 IMG 1722", 9, 0, "A          ",
     "0000-0001"},
    {"mkfs.fat 82 x 39", "mkfs.fat -C -F 12 -f 2 -r 240 -s 2 -g 2/39 -n A -i 1 IMG 3198", 11, 0,
     "A          ", "0000-0001"},
    {"mformat 720", "mformat -C -i IMG -f 720 -v MTOOLS -N 89ABCDEF ::", 2, 730112, "MTOOLS     ",
     "89ab-cdef"},
    {"mformat 1440", "mformat -C -i IMG -f 1440 -v MFORMATTED -N 12345678 ::", 6, 1457664, "MFORMATTED ",
     "1234-5678"},
    {"mformat 82 x 21", "mformat -C -i IMG -t 82 -h 2 -s 21 -v DMF -N 00000001 ::", 9, 0, "DMF        ",
     "0000-0001"},
};

TEST(DosRecognition, VolumesMadeByMkfsFatAndMtools) {
    dos::fat::test::PrepareToolEnvironment();
    for (const ToolVolume& v : kToolVolumes) {
        SCOPED_TRACE(v.name);
        RecognitionBench bench;
        const std::string image = (bench.dosMachine.home / "tool.img").string();
        std::string command = v.command;
        // Only the first "IMG" is replaced, with the image path in single quotes; each command
        // holds the word once.
        command.replace(command.find("IMG"), 3, "'" + image + "'");
        ASSERT_EQ(RunTool(command).exitCode, 0) << command;
        bench.Insert(image);

        EXPECT_EQ(bench.Recognise(), v.type);
        EXPECT_EQ(bench.result.kind, DiskKind::kDos);
        const std::uint32_t free = static_cast<std::uint32_t>(dos::fat::test::MtoolsFreeBytes(image));
        EXPECT_EQ(bench.result.freeBytes, free);
        // A totalBytes of 0 means the expected total is the free count mtools gives for the empty
        // volume.
        EXPECT_EQ(bench.result.totalBytes, v.totalBytes != 0 ? v.totalBytes : free);
        // The label is already 11 characters, so both texts use it unpadded.
        const std::string volumeLine = std::string("Volume label is ") + v.label;
        EXPECT_EQ(bench.result.diskInformation,
                  Capacity(bench.result.totalBytes, free) + volumeLine + "\nSerial# " + v.serial);
        EXPECT_EQ(bench.result.volumeLine, volumeLine + " Serial# " + v.serial);
    }
}

TEST(DosRecognition, FreeSpaceCountsTheFilesOnTheDisk) {
    dos::fat::test::PrepareToolEnvironment();
    RecognitionBench bench;
    const std::filesystem::path image = bench.dosMachine.home / "files.img";
    ASSERT_TRUE(dos::test::MakeImage(image, "-F 12 -n FILES -i 1", 1440));
    duvo::test::WriteText(bench.dosMachine.home / "big.bin", dos::test::PatternBytes(100000, 3));
    ASSERT_TRUE(dos::test::McopyIn(image, bench.dosMachine.home / "big.bin", "::BIG.BIN"));
    bench.Insert(image);

    EXPECT_EQ(bench.Recognise(), 6);
    EXPECT_EQ(bench.result.totalBytes, 1457664u);
    EXPECT_EQ(bench.result.freeBytes, dos::fat::test::MtoolsFreeBytes(image.string()));
    // 100000 bytes need 196 clusters of 512 bytes (195.3 rounded up), which is 100352 bytes, and
    // this is taken from DOS's 1457664 total.
    EXPECT_EQ(bench.result.freeBytes, 1457664u - 100352u);  // 196 clusters of 512 bytes
}

// Without a media ID (DOS before 4, or a boot sector without the extended record) the label comes
// from the root directory by find first, as eight characters, a dot and three.
TEST(DosRecognition, TheLabelSearchWhenThereIsNoMediaId) {
    struct Case {
        const char* name;
        int dosVersion;
        const char* mkfsLabel;  // nullptr: none
        bool dropExtendedRecord;
        const char* label;
    };
    constexpr Case kCases[] = {
        {"DOS 3, 11 characters", 3, "ELEVENCHARS", false, "ELEVENCHARS"},
        {"DOS 3, 8 characters", 3, "EIGHTCHR", false, "EIGHTCHR"},
        {"DOS 3, 5 characters", 3, "SHORT", false, "SHORT"},
        {"DOS 3, with a space", 3, "MY DISK", false, "MY DISK"},
        {"DOS 3, no label", 3, nullptr, false, "[untitled]"},
        {"DOS 7, no extended record", 7, "ELEVENCHARS", true, "ELEVENCHARS"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The bench runs the DOS version given by the case, which picks whether the media ID is
        // read.
        RecognitionBench bench(c.dosVersion);
        const std::filesystem::path image = bench.dosMachine.home / "label.img";
        std::string arguments = "-F 12 -i 1A2B3C4D";
        // The label is quoted so that "MY DISK" reaches mkfs.fat as one argument.
        if (c.mkfsLabel) arguments += std::string(" -n '") + c.mkfsLabel + "'";
        ASSERT_TRUE(dos::test::MakeImage(image, arguments, 1440));
        if (c.dropExtendedRecord) {
            std::vector<std::uint8_t> bytes = ReadFileBytes(image);
            // Zeroing the byte before the serial number, the extended boot signature of the FAT
            // boot sector, makes the volume read as one without the extended record.
            bytes[disk_formats::kBootSerialOffset - 1] = 0;
            bench.InsertRaw(bytes, "plain.img");
        } else {
            bench.Insert(image);
        }

        EXPECT_EQ(bench.Recognise(), 6);
        // Labels found by the search come without a serial and end in a newline, and a disk with
        // no label reads "[untitled]".
        const std::string volumeLine = std::string("Volume label is ") + c.label + "\n";
        EXPECT_EQ(bench.result.volumeLine, volumeLine);
        EXPECT_EQ(bench.result.diskInformation, Capacity(1457664, 1457664) + volumeLine);
    }
}

// DOS cannot read a volume whose parameter block makes no sense: the disk is no DOS disk, and is never
// told as one of "0 bytes total".
TEST(DosRecognition, ABootSectorDosCannotReadIsNoDosDisk) {
    const struct {
        const char* name;
        std::size_t field;
        std::size_t width;
    } kCases[] = {
        {"no sectors per cluster", disk_formats::kBpbSectorsPerCluster, 1},
        {"no bytes per sector", disk_formats::kBpbBytesPerSector, 2},
        {"no sectors per FAT", disk_formats::kBpbSectorsPerFat, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecognitionBench bench;
        std::vector<std::uint8_t> image = ProgramDosVolume(6, 0x1234ABCD, "HOSTILE");
        // Each case zeroes one parameter block field of a 1.44 meg volume, for width bytes.
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(c.field), c.width, 0);
        bench.InsertRaw(image);
        // Every case is recognised as type 7 of kind kNonDos, never as a DOS disk of zero size.
        EXPECT_EQ(bench.Recognise({false, true}), 7);
        EXPECT_EQ(bench.result.kind, DiskKind::kNonDos);
        EXPECT_EQ(bench.result.diskInformation, "Non-DOS Disk");
    }
}

TEST(XdfRecognition, TheBootSectorDecidesWhateverElseTheDiskHolds) {
    struct Case {
        const char* name;
        bool mixedSizes;  // XDF's own tracks; otherwise a DOS volume with the XDF mark
    };
    for (const Case c : {Case{"mixed sector sizes", true}, Case{"DOS volume with the mark", false}}) {
        SCOPED_TRACE(c.name);
        RecognitionBench bench;
        if (c.mixedSizes) {
            bench.InsertMedium(XdfLikeMedium());
        } else {
            // The DOS volume gets a total of 8 sectors and media byte 0xF9, and with these it is
            // recognised as XDF like the mixed medium.
            std::vector<std::uint8_t> image = ProgramDosVolume(6, 0x1234ABCD, "MARKED");
            base::StoreLe16(image, disk_formats::kBpbTotalSectors, 8);
            image[disk_formats::kBpbMediaByte] = 0xF9;
            bench.InsertRaw(image);
        }
        // Both media give type 15 and kind kXdf with an untitled DOS label, and the bench records
        // no events.
        EXPECT_EQ(bench.Recognise({true, true}), 15);
        EXPECT_EQ(bench.result.kind, DiskKind::kXdf);
        EXPECT_EQ(bench.result.volumeLine, "DOS volume label is [untitled]\n");
        EXPECT_EQ(bench.result.diskInformation, "OS/2 XDF disk (1.8 meg)\nDOS volume label is [untitled]\n");
        EXPECT_TRUE(bench.events.empty());
    }
}

}  // namespace
}  // namespace duvo::recognition::test
