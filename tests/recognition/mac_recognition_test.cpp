// Macintosh HD disks: the texts and MacVolumeInfo from the Master Directory Block, on a volume laid down
// from our templates, on volumes hformat made, and on damaged ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "disk_formats/hfs_block_map.h"
#include "disk_formats/hfs_mdb_layout.h"
#include "disk_formats/mac_template_set.h"
#include "platform/base/byte_order.h"
#include "recognition/recognition_bench.h"
#include "recognition/test_media.h"

namespace duvo::recognition::test {
namespace {

// Index of the Master Directory Block sector in the image, counted in 512-byte sectors; it follows
// the two boot-block sectors. The damaged-block test writes its fields through a span over this
// sector only.
constexpr std::size_t kMdbSector = 2;

TEST(MacRecognition, AVolumeOfOurTemplates) {
    RecognitionBench bench;
    bench.InsertRaw(MacTemplateVolume());

    // Recognise returns the type number, and 7 is shared by Macintosh and plain non-DOS disks. The
    // kind tells them apart.
    EXPECT_EQ(bench.Recognise(), 7);
    EXPECT_EQ(bench.result.kind, DiskKind::kMacintosh);
    // The totals are allocation blocks times 512: 2874 × 512 = 1,471,488 bytes total and 2829 ×
    // 512 = 1,448,448 bytes free, the numbers the texts below print.
    EXPECT_EQ(bench.result.totalBytes, 2874u * 512u);
    EXPECT_EQ(bench.result.freeBytes, 2829u * 512u);
    EXPECT_EQ(bench.result.volumeLine, "1,471,488 bytes total disk space;\n1,448,448 bytes free.\n");
    EXPECT_EQ(bench.result.diskInformation,
              "Volume is untitled\n"
              "Created on 95-Mar-06 @ 11:07\n"
              "1 files; 0 folders in volume\n"
              "1,471,488 bytes total disk space;\n1,448,448 bytes free.\n");

    const disk_formats::MacVolumeInfo& volume = bench.result.macVolume;
    // The result keeps its own copy of the MDB, and it must match the BLK003_BIN template byte for
    // byte because the volume was laid down from the template set.
    const auto mdb = disk_formats::FindMacTemplate("BLK003_BIN")->bytes;
    EXPECT_TRUE(std::equal(volume.mdb.begin(), volume.mdb.end(), mdb.begin()));
    EXPECT_EQ(volume.firstBlockSector, 4);
    EXPECT_EQ(volume.catalogStartBlock, 22);
    // Allocation block 22, where the catalog starts, is expected at cylinder 0, head 1, sector 9
    // once firstBlockSector 4 is taken into account.
    EXPECT_EQ(disk_formats::HfsBlockToChs(volume, volume.catalogStartBlock),
              (disk_formats::CylinderHeadSector{0, 1, 9}));
    // No checkpoints are logged, because only a DOS disk makes DOS read the drive afresh.
    EXPECT_TRUE(bench.events.empty());
}

// hformat leaves the boot blocks zero; only with this program's F6h fill is its volume a Macintosh disk.
TEST(MacRecognition, VolumesMadeByHformat) {
    for (const bool bootBlocksF6 : {true, false}) {
        SCOPED_TRACE(bootBlocksF6 ? "boot blocks F6h" : "boot blocks as hformat left them");
        RecognitionBench bench;
        const std::filesystem::path image = bench.dosMachine.home / "hfs.img";
        const HformatVolume made =
            MakeHformatVolume(bench.dosMachine.home.path(), image, "Test Volume", bootBlocksF6);
        // ASSERT ends the whole test, not just this pass, when hfsutils could not make the volume.
        ASSERT_TRUE(made.made);
        bench.Insert(image);

        // With the boot blocks left zero, the disk still gets type 7, but only as a non-DOS disk,
        // so its MDB is never described.
        if (!bootBlocksF6) {
            EXPECT_EQ(bench.Recognise(), 7);
            EXPECT_EQ(bench.result.kind, DiskKind::kNonDos);
            continue;
        }
        EXPECT_EQ(bench.Recognise(), 7);
        EXPECT_EQ(bench.result.kind, DiskKind::kMacintosh);
        // The free bytes must equal what hvol printed, so the block size and free count are read
        // correctly from a volume this program did not write.
        EXPECT_EQ(bench.result.freeBytes, made.freeBytes);
        const std::string& text = bench.result.diskInformation;
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), "Volume is Test Volume\n");
        // The volume holds readme.txt, copied by hcopy, and the folder made by hmkdir, hence one
        // file and one folder.
        EXPECT_NE(text.find("\n1 files; 1 folders in volume\n"), std::string::npos) << text;
        // The text must end with exactly the capacity lines kept in volumeLine.
        EXPECT_EQ(text.substr(text.size() - bench.result.volumeLine.size()), bench.result.volumeLine);
    }
}

// Fields of a damaged volume are used as they stand, but never read past the name's field or wrap round.
TEST(MacRecognition, DamagedMasterDirectoryBlocks) {
    struct Field {
        std::size_t offset;
        std::size_t size;
        std::uint32_t value;
    };
    struct Case {
        const char* name;
        std::vector<Field> fields;
        std::string text;
    };
    // These are the lines of the undamaged template's text, so each case's expected text rebuilds
    // it with only the damaged line changed.
    const std::string name = "Volume is untitled\n";
    const std::string created = "Created on 95-Mar-06 @ 11:07\n";
    const std::string counts = "1 files; 0 folders in volume\n";
    const std::string capacity = "1,471,488 bytes total disk space;\n1,448,448 bytes free.\n";
    // In these cases, a length byte of 255 stops at the end of the name field. Counts print in
    // full without grouping. A capacity above 32 bits (65535 blocks of 4294967295 bytes) prints as
    // the largest 32-bit value. A block size of 0 gives 0 bytes. A creation date of 0 or all ones
    // prints as the first or last date the field can hold.
    const Case kCases[] = {
        // The field holds 27 characters: "untitled" and the zeros after it.
        {"name longer than its field",
         {{disk_formats::kDrVN, 1, 255}},
         "Volume is untitled" + std::string(19, '\0') + "\n" + created + counts + capacity},
        {"largest counts",
         {{disk_formats::kDrFilCnt, 4, 0xFFFFFFFF}, {disk_formats::kDrDirCnt, 4, 0xFFFFFFFF}},
         name + created + "4294967295 files; 4294967295 folders in volume\n" + capacity},
        {"bytes past 32 bits",
         {{disk_formats::kDrNmAlBlks, 2, 0xFFFF},
          {disk_formats::kDrFreeBks, 2, 0xFFFF},
          {disk_formats::kDrAlBlkSiz, 4, 0xFFFFFFFF}},
         name + created + counts + "4294,967,295 bytes total disk space;\n4294,967,295 bytes free.\n"},
        {"no block size",
         {{disk_formats::kDrAlBlkSiz, 4, 0}},
         name + created + counts + "0 bytes total disk space;\n0 bytes free.\n"},
        {"first date",
         {{disk_formats::kDrCrDate, 4, 0}},
         name + "Created on 4-Jan-01 @ 00:00\n" + counts + capacity},
        {"last date",
         {{disk_formats::kDrCrDate, 4, 0xFFFFFFFF}},
         name + "Created on 40-Feb-06 @ 06:28\n" + counts + capacity},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh undamaged volume, so damage never carries over from one
        // case to the next.
        std::vector<std::uint8_t> image = MacTemplateVolume();
        const std::span<std::uint8_t> mdb(image.data() + kMdbSector * kSectorBytes, kSectorBytes);
        // StoreBe writes big-endian values, and its offsets count from the start of the MDB
        // sector, not from the start of the image.
        for (const Field& f : c.fields) base::StoreBe(mdb, f.offset, f.size, f.value);
        RecognitionBench bench;
        bench.InsertRaw(image);
        EXPECT_EQ(bench.Recognise(), 7);
        EXPECT_EQ(bench.result.kind, DiskKind::kMacintosh);
        EXPECT_EQ(bench.result.diskInformation, c.text);
    }
}

}  // namespace
}  // namespace duvo::recognition::test
