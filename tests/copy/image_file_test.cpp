// Disk image files (.ZDK): their headers, sizes, the two validity tests, the free-space check and the
// chooser's description, on a machine with a floppy A: and the fixed disk C:.
#include "copy/image_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "copy/image_description.h"
#include "platform/dos/dos_machine.h"

namespace duvo::copy {
namespace {

using dos::test::DosMachine;
using dos::test::FloppyAndFolderIni;

// Header fields in order: a leading 1, the type, sides, cylinders, sector size code, sectors per
// track, and the first sector numbers of head 0 and head 1.
constexpr ImageHeader k144Dos{1, 6, 2, 80, 2, 18, 1, 1};
constexpr ImageHeader k720Dos{1, 2, 2, 80, 2, 9, 1, 1};
constexpr ImageHeader kCustom256{1, 16, 1, 40, 1, 16, 0, 1};

TEST(ImageHeaderTest, SizesAndHeaderBytesOfTheDisksACopyWrites) {
    const struct {
        const char* disk;
        ImageHeader header;
        std::uint32_t bytes;
    } cases[] = {
        {"1.44 meg DOS", k144Dos, 1'474'568},
        {"360 k DOS", {1, 0, 2, 40, 2, 9, 1, 1}, 368'648},
        {"2.88 meg DOS", {1, 10, 2, 80, 2, 36, 1, 1}, 2'949'128},
        {"DMF of 3360 sectors", {1, 9, 2, 80, 2, 21, 1, 1}, 1'720'328},
        {"Macintosh HD", {1, 7, 2, 80, 2, 18, 1, 1}, 1'474'568},
        {"custom 40 x 1 x 16 x 256 from 0", kCustom256, 163'848},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        // An image is the 8-byte header plus cylinders × sides × sectors × bytes per sector. For
        // example, 8 + 80 × 2 × 18 × 512 = 1,474,568 for 1.44 meg DOS, and 8 + 40 × 1 × 16 × 256 =
        // 163,848 for the custom disk.
        EXPECT_EQ(ImageBytes(c.header), c.bytes);
        // For every case, packing a header into bytes and parsing it back must give the same
        // header.
        EXPECT_EQ(HeaderFromBytes(HeaderBytes(c.header)), c.header);
    }
    using Bytes = std::array<std::uint8_t, kImageHeaderSize>;
    // The bytes are the fields in order, one byte each: 80 cylinders is 0x50 and 18 sectors is
    // 0x12.
    EXPECT_EQ(HeaderBytes(k144Dos), (Bytes{0x01, 0x06, 0x02, 0x50, 0x02, 0x12, 0x01, 0x01}));
    EXPECT_EQ(HeaderBytes(kCustom256), (Bytes{0x01, 0x10, 0x01, 0x28, 0x01, 0x10, 0x00, 0x01}));
    // The size doubles from 128 at code 0 up to 8192 at code 6; any other code falls back to 128.
    EXPECT_EQ(BytesPerSector(0), 128);
    EXPECT_EQ(BytesPerSector(6), 8192);
    EXPECT_EQ(BytesPerSector(7), 128);  // a code outside 0 .. 6
    // FirstSector takes the first-sector field of the given head.
    EXPECT_EQ(FirstSector(kCustom256, 0), 0);
    EXPECT_EQ(FirstSector(kCustom256, 1), 1);
}

TEST(ImageHeaderTest, TheCopyAndTheChooserEachTestAHeaderTheirWay) {
    const struct {
        const char* what;
        ImageHeader header;
        bool copy;
        bool chooser;
    } cases[] = {
        {"1.44 meg DOS", k144Dos, true, true},
        {"custom", kCustom256, true, true},
        {"3.2 meg, the last type", {1, 11, 2, 82, 2, 39, 1, 1}, true, true},
        {"first byte not 1", {0, 6, 2, 80, 2, 18, 1, 1}, false, false},
        {"type 12: no row of the type table", {1, 12, 2, 80, 2, 18, 1, 1}, false, false},
        {"type 15", {1, 15, 2, 80, 2, 18, 1, 1}, false, false},
        {"type 17", {1, 17, 2, 80, 2, 18, 1, 1}, false, false},
        {"three sides", {1, 6, 3, 80, 2, 18, 1, 1}, true, false},
        {"size code 7", {1, 16, 2, 80, 7, 9, 1, 1}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy's test is the looser one: it accepts three sides and size code 7, which the
        // chooser rejects. Both reject a first byte other than 1 and types 12, 15 and 17, yet
        // accept types 11 and 16.
        EXPECT_EQ(CopyAcceptsImage(c.header), c.copy);
        EXPECT_EQ(ChooserAcceptsImage(c.header), c.chooser);
    }
}

class ImageFileTest : public ::testing::Test {
  protected:
    // A: is backed by a.img in the home folder. SetUp makes that file as a blank FAT12 1440 KB
    // image before starting the machine, and stops the test if DOS is not installed.
    ImageFileTest() : machine(FloppyAndFolderIni("a.img")) {}

    void SetUp() override {
        ASSERT_TRUE(dos::test::MakeImage(machine.home / "a.img", "-F 12", 1440));
        machine.Start();
        ASSERT_TRUE(machine.dos().installed());
    }

    // Writes a whole image whose every track holds its own number.
    void WriteImage(const std::string& path, const ImageHeader& header) {
        ImageFile image(machine.dos());
        FreeSpaceCheck space;
        // Create writes only the header; tracks are then appended in order, cylinders × sides of
        // them.
        ASSERT_EQ(image.Create(path, header, space), ImageCreateEnd::kCreated);
        std::vector<std::uint8_t> track(TrackBytes(header));
        for (int n = 0; n < header.cylinders * header.sides; ++n) {
            // Track n is filled with the byte n, so the reads can check their order.
            std::fill(track.begin(), track.end(), static_cast<std::uint8_t>(n));
            ASSERT_TRUE(image.AppendTrack(track));
        }
    }

    DosMachine machine;
};

TEST_F(ImageFileTest, AnImageIsWrittenTrackByTrackAndReadBackInTheSameOrder) {
    WriteImage("C:\\DISK.ZDK", kCustom256);
    // Header plus 40 one-sided tracks of 16 × 256 bytes, and nothing more.
    EXPECT_EQ(std::filesystem::file_size(machine.driveC() / "DISK.ZDK"), 163'848u);

    ImageHeader header;
    ASSERT_EQ(ReadImageHeader(machine.dos(), "C:\\DISK.ZDK", header), ImageOpenEnd::kValid);
    EXPECT_EQ(header, kCustom256);
    ImageFile image(machine.dos());
    ASSERT_TRUE(image.OpenTracks("C:\\DISK.ZDK"));
    std::vector<std::uint8_t> track(TrackBytes(header));
    // kCustom256 has one side, so its 40 cylinders are 40 tracks.
    for (int n = 0; n < 40; ++n) {
        ASSERT_TRUE(image.ReadTrack(track));
        EXPECT_EQ(track.front(), n);
        EXPECT_EQ(track.back(), n);
    }
    EXPECT_FALSE(image.ReadTrack(track));  // the file ends with its last track
}

TEST_F(ImageFileTest, AnImageThatEndsBeforeItsHeaderSaysHasShortTracks) {
    WriteImage("C:\\SHORT.ZDK", k720Dos);
    // A 720 k track is 9 × 512 = 4608 bytes, so the file keeps the header, one whole track and 100
    // bytes of the second.
    std::filesystem::resize_file(machine.driveC() / "SHORT.ZDK", 8 + 4608 + 100);
    ImageFile image(machine.dos());
    ASSERT_TRUE(image.OpenTracks("C:\\SHORT.ZDK"));
    std::vector<std::uint8_t> track(TrackBytes(k720Dos));
    EXPECT_TRUE(image.ReadTrack(track));
    // A partial track counts as a failed read, not as a short one.
    EXPECT_FALSE(image.ReadTrack(track));
}

TEST_F(ImageFileTest, ReadingAHeaderTellsAMissingFileFromAnInvalidOne) {
    // TINY is three bytes, shorter than the 8-byte header. TYPE17 is a full header whose type is
    // 17, which the validity tests reject.
    machine.WriteFile("C:\\TINY.ZDK", "\x01\x06\x02");
    machine.WriteFile("C:\\TYPE17.ZDK", std::string("\x01\x11\x02\x50\x02\x12\x01\x01", 8));
    ImageHeader header;
    // A file that cannot be opened is reported apart from one that opens but fails the check.
    EXPECT_EQ(ReadImageHeader(machine.dos(), "C:\\NONE.ZDK", header), ImageOpenEnd::kCannotOpen);
    EXPECT_EQ(ReadImageHeader(machine.dos(), "C:\\TINY.ZDK", header), ImageOpenEnd::kNotValid);
    EXPECT_EQ(ReadImageHeader(machine.dos(), "C:\\TYPE17.ZDK", header), ImageOpenEnd::kNotValid);
}

TEST_F(ImageFileTest, AnImageIsCreatedOnlyWhereItFits) {
    // A blank 1.44 meg floppy has 2847 free clusters of 512 bytes.
    ImageFile image(machine.dos());
    FreeSpaceCheck space;
    // 2847 × 512 = 1,457,664 bytes are available against 1,474,568 required, so Create refuses;
    // the read below checks that it leaves no file behind.
    EXPECT_EQ(image.Create("A:\\BIG.ZDK", k144Dos, space), ImageCreateEnd::kNoSpace);
    EXPECT_EQ(space.required, 1'474'568u);
    EXPECT_EQ(space.available, 1'457'664u);
    std::string bytes;
    EXPECT_EQ(machine.ReadFile("A:\\BIG.ZDK", bytes), dos::kDosFileNotFound);

    // 720 k needs 8 + 737,280 = 737,288 bytes, which fits. After Close the file holds only the 8
    // header bytes, since no track was appended.
    EXPECT_EQ(image.Create("A:\\SMALL.ZDK", k720Dos, space), ImageCreateEnd::kCreated);
    EXPECT_EQ(space.required, 737'288u);
    image.Close();
    ASSERT_EQ(machine.ReadFile("A:\\SMALL.ZDK", bytes), dos::kDosOk);
    EXPECT_EQ(bytes, std::string("\x01\x02\x02\x50\x02\x09\x01\x01", 8));

    // A path in a missing folder fails as kCannotCreate, not as a lack of space.
    EXPECT_EQ(image.Create("C:\\NO\\SUCH.ZDK", k720Dos, space), ImageCreateEnd::kCannotCreate);
    // Enough holds when the two counts are equal and fails when the first exceeds the second by
    // one.
    EXPECT_TRUE((FreeSpaceCheck{1000, 1000}.Enough()));  // equal counts are enough
    EXPECT_FALSE((FreeSpaceCheck{1001, 1000}.Enough()));
}

TEST_F(ImageFileTest, TheChooserDescribesAFileFromItsHeaderLengthAndDate) {
    WriteImage("C:\\DISK1.ZDK", k144Dos);
    dos::DosHandle handle = 0;
    ASSERT_EQ(machine.dos().Open("C:\\DISK1.ZDK", dos::fat::OpenAccess::kReadWrite, handle), dos::kDosOk);
    // The time stamp set here is what the description prints after "Created-".
    machine.dos().SetTimestamp(handle, dos::PackDosTimestamp(1997, 3, 5, 14, 22, 0));
    machine.dos().Close(handle);
    EXPECT_EQ(DescribeImageFile(machine.dos(), "C:\\DISK1.ZDK", "DISK1.ZDK"),
              "DISK1.ZDK:\n(1474568 bytes):\nCreated-\n1997-Mar-05  14:22 \n\n1.44 meg (DOS)");
    EXPECT_EQ(DescribeImageFile(machine.dos(), "C:\\NONE.ZDK", "NONE.ZDK"), "NONE.ZDK:\n");

    // A DOS date word with year 17 (1997), month 0 and day 9; the expected text shows month 0 as
    // Dec.
    const dos::DosTimestamp monthZero{0, 17 << 9 | 0 << 5 | 9};
    // A custom image is described by its sides, tracks and sector count × size instead of a type
    // name.
    EXPECT_EQ(DescribeImage("X.ZDK", 163848, monthZero, kCustom256),
              "X.ZDK:\n(163848 bytes):\nCreated-\n1997-Dec-09  00:00 \n\n"
              "Custom disk copy-\n1 sides, 40 tracks,\n16 x 256 sectors");
    // A type with no description and a first byte other than 1 both read as not an image.
    EXPECT_EQ(DescribeImageType({1, 13, 2, 80, 2, 18, 1, 1}), "(not a disk image file)");
    EXPECT_EQ(DescribeImageType({2, 6, 2, 80, 2, 18, 1, 1}), "(not a disk image file)");
}

}  // namespace
}  // namespace duvo::copy
