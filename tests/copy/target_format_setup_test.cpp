// What a copy formats its target with: the type's own set-up for a standard image, and for a custom
// geometry the numbering, gap and media type that follow from its sector size and count.
#include "copy/target_format_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace duvo::copy {
namespace {

using floppy::DriveKind;

constexpr int kDmfGap = 12;  // a setting other than the default, so that its use shows

// The sector numbers of the first `count` address-list entries, in the order they are formatted.
std::vector<int> Numbers(const TargetFormatSetUp& setUp, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(setUp.addressList[i].sector);
    return numbers;
}

// A type-16 header of 80 cylinders; only the size code, sector count, first sectors and sides
// vary.
ImageHeader Custom(int sizeCode, int sectors, int first0 = 1, int first1 = 1, int sides = 2) {
    return {1,
            16,
            static_cast<std::uint8_t>(sides),
            80,
            static_cast<std::uint8_t>(sizeCode),
            static_cast<std::uint8_t>(sectors),
            static_cast<std::uint8_t>(first0),
            static_cast<std::uint8_t>(first1)};
}

class TargetFormatSetUpTest : public ::testing::Test {
  protected:
    // Every test sees the DMF gap set to kDmfGap, so an expected gap of kDmfGap shows that the
    // catalogue's setting was used.
    TargetFormatSetUpTest() { catalogue.SetDmfGap(kDmfGap); }
    disk_formats::DiskCatalogue catalogue;
};

TEST_F(TargetFormatSetUpTest, AStandardImageIsFormattedAsItsType) {
    const ImageHeader dmf{1, 9, 2, 80, 2, 21, 1, 1};
    // A standard type is formatted from the catalogue's own set-up for that type, so `custom` is
    // false.
    const TargetFormatSetUp setUp = BuildTargetFormatSetUp(catalogue, dmf, false, DriveKind::k1440);
    EXPECT_FALSE(setUp.custom);
    // Two-to-one interleave: 1..11 alternate with 12..21.
    EXPECT_EQ(Numbers(setUp, 21),
              (std::vector<int>{1, 12, 2, 13, 3, 14, 4, 15, 5, 16, 6, 17, 7, 18, 8, 19, 9, 20, 10, 21, 11}));
    EXPECT_EQ(setUp.addressList[0].sizeCode, 2);
    EXPECT_EQ(setUp.gap, kDmfGap);
    // The media type is the 79-cylinder, 18-sector one, not the image's 21 sectors.
    EXPECT_EQ(setUp.mediaLastCylinder, 79);
    EXPECT_EQ(setUp.mediaSectorsPerTrack, 18);
    EXPECT_EQ(setUp.fill, 0xE5);

    const TargetFormatSetUp dos360 =
        BuildTargetFormatSetUp(catalogue, {1, 0, 2, 40, 2, 9, 1, 1}, false, DriveKind::k1200);
    EXPECT_EQ(Numbers(dos360, 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(dos360.gap, 80);
    EXPECT_EQ(dos360.mediaLastCylinder, 39);
    EXPECT_EQ(dos360.mediaSectorsPerTrack, 9);
}

TEST_F(TargetFormatSetUpTest, ACustomTrackIsNumberedFromItsHeadsFirstSector) {
    TargetFormatSetUp setUp =
        BuildTargetFormatSetUp(catalogue, Custom(1, 16, 0, 100), true, DriveKind::k1440);
    EXPECT_TRUE(setUp.custom);
    EXPECT_EQ(Numbers(setUp, 16), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(setUp.addressList[39].sector, 39);  // all 40 entries are filled
    EXPECT_EQ(setUp.addressList[15].sizeCode, 1);
    // Rebuilding for head 1 renumbers from that head's first sector, 100, so 16 sectors run from
    // 100 to 115.
    RebuildAddressList(setUp, Custom(1, 16, 0, 100), 1);
    EXPECT_EQ(setUp.addressList[0].sector, 100);
    EXPECT_EQ(setUp.addressList[15].sector, 115);

    // 18 sectors of 256 bytes: two to one over the first 18 entries.
    setUp = BuildTargetFormatSetUp(catalogue, Custom(1, 18, 5), true, DriveKind::k1440);
    // 5..13 alternate with 14..22: for 256-byte sectors the interleave still starts from the
    // first-sector value 5.
    EXPECT_EQ(Numbers(setUp, 18),
              (std::vector<int>{5, 14, 6, 15, 7, 16, 8, 17, 9, 18, 10, 19, 11, 20, 12, 21, 13, 22}));
    EXPECT_EQ(setUp.gap, 16);
}

TEST_F(TargetFormatSetUpTest, FiveSectorCountsOf512BytesTakeTheInterleavedTypesNumbering) {
    const struct {
        int sectors;
        std::vector<int> start;
    } cases[] = {
        {10, {1, 6, 2, 7, 3, 8, 4, 9, 5, 10}},
        {17, {1, 10, 2, 11}},
        {20, {1, 11, 2, 12}},
        {21, {1, 12, 2, 13}},
        {39, {1, 21, 2, 22}},  // numbered as 40
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sectors);
        // Whatever the first sector setting says.
        const TargetFormatSetUp setUp =
            BuildTargetFormatSetUp(catalogue, Custom(2, c.sectors, 0, 7), true, DriveKind::k2880);
        // For these counts numbering starts at 1 whatever the first-sector fields say. The second
        // half starts at half the count rounded up, plus one: 10 gives 6, 21 gives 12, 39 gives
        // 21.
        EXPECT_EQ(Numbers(setUp, static_cast<int>(c.start.size())), c.start);
        std::vector<int> all = Numbers(setUp, c.sectors);
        // Sorted, the first `count` numbers must be exactly 1..count, so for 39 sectors the number
        // 40 never appears.
        std::sort(all.begin(), all.end());
        for (int i = 0; i < c.sectors; ++i) EXPECT_EQ(all[i], i + 1);
    }
    // 21 sectors of 512 bytes take the DMF gap. 11 sectors is not one of the five counts, so they
    // are numbered in sequence from the first-sector value 3.
    EXPECT_EQ(BuildTargetFormatSetUp(catalogue, Custom(2, 21), true, DriveKind::k1440).gap, kDmfGap);
    EXPECT_EQ(Numbers(BuildTargetFormatSetUp(catalogue, Custom(2, 11, 3), true, DriveKind::k1440), 3),
              (std::vector<int>{3, 4, 5}));
}

TEST_F(TargetFormatSetUpTest, GapAndDataRateClassFollowTheSectorSizeAndCount) {
    const struct {
        int sizeCode, sectors, gap, rateClass;
    } cases[] = {
        {0, 26, 50, 0},      {1, 16, 50, 0}, {1, 17, 16, 0}, {1, 18, 16, 0},      {1, 19, 50, 1},
        {1, 36, 50, 1},      {1, 37, 50, 2}, {2, 9, 80, 0},  {2, 10, 26, 0},      {2, 11, 80, 1},
        {2, 15, 80, 1},      {2, 16, 26, 1}, {2, 20, 26, 1}, {2, 21, kDmfGap, 1}, {2, 22, kDmfGap, 2},
        {2, 36, kDmfGap, 2}, {2, 37, 40, 2}, {3, 5, 80, 0},  {3, 6, 80, 1},       {3, 10, 80, 1},
        {3, 11, 80, 2},      {4, 2, 80, 0},  {4, 3, 80, 1},  {4, 5, 80, 1},       {4, 6, 80, 2},
        {5, 1, 80, 0},       {5, 2, 80, 1},  {5, 3, 80, 2},  {6, 1, 80, 1},       {6, 2, 80, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeCode << " x " << c.sectors);
        // For 512-byte sectors the gap is 26 at 10 and at 16..20 sectors, kDmfGap at 21..36, 40
        // above 36 and 80 otherwise; the rate class goes from 1 to 2 between 21 and 22 sectors.
        EXPECT_EQ(CustomGap(c.sizeCode, c.sectors, kDmfGap), c.gap);
        EXPECT_EQ(DataRateClass(c.sizeCode, c.sectors), c.rateClass);
    }
}

TEST_F(TargetFormatSetUpTest, TheMediaTypeFollowsTheDensityAndTheTargetDrive) {
    const struct {
        int sizeCode, sectors;
        DriveKind drive;
        int lastCylinder, sectorsPerTrack;
    } cases[] =
        {
            {3, 9, DriveKind::k1440, 79, 18},  // 9 x 1024 bytes: high density
            {3, 9, DriveKind::k1200, 79, 15}, {3, 9, DriveKind::k2880, 79, 18},
            {3, 9, DriveKind::k720, 39, 9},   {3, 9, DriveKind::k360, 39, 9},
            {2, 9, DriveKind::k360, 39, 9},   {2, 9, DriveKind::k720, 79, 9},
            {2, 9, DriveKind::k1200, 39, 9},  {2, 9, DriveKind::k1440, 79, 9},
            {2, 9, DriveKind::k2880, 79, 9},  {6, 2, DriveKind::k2880, 79, 36},
            {6, 2, DriveKind::k1440, 39, 9},  // extra-high density on a smaller drive
            {6, 2, DriveKind::k1200, 39, 9},
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.sizeCode << " x " << c.sectors << " on kind " << static_cast<int>(c.drive));
        const TargetFormatSetUp setUp =
            BuildTargetFormatSetUp(catalogue, Custom(c.sizeCode, c.sectors), true, c.drive);
        EXPECT_EQ(setUp.mediaLastCylinder, c.lastCylinder);
        EXPECT_EQ(setUp.mediaSectorsPerTrack, c.sectorsPerTrack);
    }
}

}  // namespace
}  // namespace duvo::copy
