/*
 * Tests the floppy geometry helpers and UsbFloppyDrive against a Linux loop device.
 * GeometryOfCapacity turns a block count and length into two-headed cylinders and sectors, and
 * GeometriesOfTrack lists the whole-disk layouts for a sectors-per-track count. The fixture writes
 * a 2880-block image in which each block is stamped with its own index, attaches it to a loop
 * device and opens the drive on it. Reads, writes and verifies addressed by cylinder, head and
 * record can then be traced to block numbers. Fixture tests are skipped where no loop device can
 * be set up.
 */
#include "platform/floppy/usb_floppy_drive.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/floppy/block_geometry.h"
#include "platform/floppy/loop_device.h"
#include "support/temp_folder.h"

namespace duvo::floppy {
namespace {

// The 1.44 meg layout: 80 cylinders × 2 heads × 18 sectors of 512 bytes.
constexpr std::size_t kBlocks = 2880;
constexpr std::size_t kBlock = 512;

TEST(BlockGeometry, TheFormatsAUsbDriveReports) {
    struct Case {
        std::uint64_t blocks;
        std::uint32_t length;
        int cylinders;  // 0: none
        int sectors;
    };
    // 2880 gives 80 × 2 × 18, 1232 gives 77 × 2 × 8, and 720 gives 40 × 2 × 9. 3360 would be 80 ×
    // 2 × 21, which has no geometry, and neither does 2880 blocks of 1024 bytes.
    const Case cases[] = {{2880, 512, 80, 18}, {1440, 512, 80, 9}, {2400, 512, 80, 15},
                          {1232, 1024, 77, 8}, {720, 512, 40, 9},  {5760, 512, 80, 36},
                          {2880, 1024, 0, 0},  {3360, 512, 0, 0},  {0, 512, 0, 0}};
    for (const Case& c : cases) {
        const std::optional<BlockGeometry> geometry = GeometryOfCapacity(c.blocks, c.length);
        ASSERT_EQ(geometry.has_value(), c.cylinders != 0) << c.blocks;
        if (!geometry) continue;
        EXPECT_EQ(geometry->cylinders, c.cylinders) << c.blocks;
        EXPECT_EQ(geometry->sectors, c.sectors) << c.blocks;
        EXPECT_EQ(geometry->heads, 2) << c.blocks;
        // Going back from the sectors per track must offer the original block count among the
        // layouts.
        const std::vector<BlockGeometry> layouts = GeometriesOfTrack(geometry->sectors, c.length);
        EXPECT_TRUE(std::any_of(layouts.begin(), layouts.end(), [&](const BlockGeometry& layout) {
            return layout.blocks == c.blocks;
        })) << c.blocks;
    }
    EXPECT_EQ(GeometriesOfTrack(9, 512).size(), 2u) << "360 k and 720 k";
    EXPECT_TRUE(GeometriesOfTrack(21, 512).empty()) << "the 1.68 meg layouts are no USB drive's";
}

// A loop device over a 1.44 meg image stands in for the drive: the same block device calls reach it.
class UsbFloppyDriveOnLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::uint8_t> image(kBlocks * kBlock);
        for (std::size_t block = 0; block < kBlocks; ++block) {
            // Stamps each block with its index, low byte first, so any data read can be traced to
            // the block it came from.
            image[block * kBlock] = static_cast<std::uint8_t>(block);
            image[block * kBlock + 1] = static_cast<std::uint8_t>(block >> 8);
        }
        duvo::test::WriteText(file_, std::string(image.begin(), image.end()));
        loop_ = std::make_unique<test::LoopDevice>(file_);
        // An empty path means no loop device was set up.
        if (loop_->path().empty())
            GTEST_SKIP() << "no loop device here (losetup needs root and /dev/loop-control)";
        // The descriptor is opened read-write and the last argument is false. The write-protected
        // test opens read-only and passes true.
        drive_ = std::make_unique<UsbFloppyDrive>(base::UniqueFd(::open(loop_->path().c_str(), O_RDWR)),
                                                  loop_->path(), false);
    }

    static unsigned BlockStamp(const std::vector<std::uint8_t>& data, std::size_t index) {
        return data[index * kBlock] | data[index * kBlock + 1] << 8;
    }

    duvo::test::TempFolder folder_;
    // Declared after folder_, so the folder already exists when this initializer runs; member
    // order decides this.
    std::filesystem::path file_ = folder_ / "disk.img";
    std::unique_ptr<test::LoopDevice> loop_;
    std::unique_ptr<UsbFloppyDrive> drive_;
};

TEST_F(UsbFloppyDriveOnLoop, ReadsSectorsAsBlocksRunningOnToTheSecondSide) {
    std::vector<std::uint8_t> data(2 * kBlock);
    // Record 18 of (2, 0) is block (2 × 2 + 0) × 18 + 17 = 89. The next sector is record 1 of head
    // 1, block 90, so a run crosses sides within one cylinder.
    const HostAnswer answer = drive_->Read({.cylinder = 2, .head = 0, .firstRecord = 18, .count = 2}, data);
    EXPECT_EQ(answer.result.senseKey, 0);
    EXPECT_EQ(answer.sectors, 2);
    EXPECT_EQ(BlockStamp(data, 0), 2u * 36 + 17);
    EXPECT_EQ(BlockStamp(data, 1), 2u * 36 + 18);

    struct Refused {
        const char* what;
        SectorRun run;
        std::uint8_t sectors;
    };
    // A refused run reports how many sectors it finished first. From record 18 on side 1, the
    // first sector succeeds and the second would leave cylinder 2, so the count is 1.
    const Refused refused[] = {
        {"past the end of side 1", {.cylinder = 2, .head = 1, .firstRecord = 18, .count = 2}, 1},
        {"sector 19", {.cylinder = 0, .head = 0, .firstRecord = 19, .count = 1}, 0},
        {"sector 0", {.cylinder = 0, .head = 0, .firstRecord = 0, .count = 1}, 0},
        {"cylinder 80", {.cylinder = 80, .head = 0, .firstRecord = 1, .count = 1}, 0},
        {"1024-byte sectors", {.cylinder = 0, .head = 0, .firstRecord = 1, .count = 1, .sizeCode = 3}, 0},
    };
    for (const Refused& r : refused) {
        // Sized for 1024-byte sectors, so even the size-code-3 case has room.
        std::vector<std::uint8_t> buffer(std::size_t{r.run.count} * 1024);
        const HostAnswer failed = drive_->Read(r.run, buffer);
        EXPECT_EQ(failed.result.senseCode, 0x14) << r.what << ": sector not found";
        EXPECT_EQ(failed.sectors, r.sectors) << r.what;
    }
}

TEST_F(UsbFloppyDriveOnLoop, WritesReachTheDisk) {
    std::vector<std::uint8_t> data(kBlock, 0xC3);
    const HostAnswer answer = drive_->Write({.cylinder = 1, .head = 1, .firstRecord = 4, .count = 1}, data);
    EXPECT_EQ(answer.sectors, 1);
    EXPECT_EQ(answer.result.senseKey, 0);
    const std::string image = duvo::test::ReadText(file_);
    // Cylinder 1, head 1, record 4 is block (1 × 2 + 1) × 18 + 3 = 57.
    const std::size_t at = (36 + 18 + 3) * kBlock;
    EXPECT_EQ(image.substr(at, kBlock), std::string(kBlock, '\xC3'));
    // Block 58 must still start with its stamp's low byte, 58.
    EXPECT_EQ(static_cast<unsigned char>(image[at + kBlock]), (36 + 18 + 4) & 0xFF)
        << "the next block is untouched";
    // Verify checks all 18 sectors of the last track, (79, 1), and takes no data buffer.
    EXPECT_EQ(drive_->Verify({.cylinder = 79, .head = 1, .firstRecord = 1, .count = 18}).sectors, 18);
}

TEST_F(UsbFloppyDriveOnLoop, FormatsOnlyWhatTheDriveCanDo) {
    const std::vector<SectorId> interleaved{{0, 0, 1, 2}, {0, 0, 3, 2}, {0, 0, 2, 2}};
    const std::vector<SectorId> odd{{0, 0, 1, 2}, {0, 0, 1, 2}};
    const std::vector<SectorId> sizes{{0, 0, 1, 3}};
    const std::vector<SectorId> plain18 = [] {
        std::vector<SectorId> ids;
        for (std::uint8_t r = 1; r <= 18; ++r) ids.push_back({3, 1, r, 2});
        return ids;
    }();
    // Every layout must be refused with sense key 0x05, and afterwards the image must be unchanged
    // byte for byte.
    const std::string before = duvo::test::ReadText(file_);
    // The loop device takes no UFI commands, so even the plain layout is refused: media type not found.
    for (const auto& [what, ids, cylinder, head] :
         {std::tuple{"three sectors", &interleaved, 0, 0}, std::tuple{"one sector twice", &odd, 0, 0},
          std::tuple{"1024-byte sectors", &sizes, 0, 0},
          std::tuple{"18 sectors on cylinder 3", &plain18, 3, 1}}) {
        // The size code is taken from the first ID: 2 for 512 bytes, 3 for 1024.
        const std::uint8_t sizeCode = (*ids)[0].n;
        const HostAnswer answer = drive_->FormatTrack({.cylinder = static_cast<std::uint8_t>(cylinder),
                                                       .head = static_cast<std::uint8_t>(head),
                                                       .ids = *ids,
                                                       .sizeCode = sizeCode});
        EXPECT_EQ(answer.result.senseKey, 0x05) << what;
    }
    EXPECT_EQ(duvo::test::ReadText(file_), before);
}

TEST_F(UsbFloppyDriveOnLoop, AWriteProtectedDiskTakesNoWrite) {
    // Read-only descriptor and protection flag true: Write, and FormatTrack even with an empty ID
    // list, must both answer sense code 0x27.
    UsbFloppyDrive closed(base::UniqueFd(::open(loop_->path().c_str(), O_RDONLY)), loop_->path(), true);
    std::vector<std::uint8_t> data(kBlock, 0);
    EXPECT_EQ(closed.Write({.count = 1}, data).result.senseCode, 0x27);
    EXPECT_EQ(closed.FormatTrack({.ids = {}}).result.senseCode, 0x27);
}

}  // namespace
}  // namespace duvo::floppy
