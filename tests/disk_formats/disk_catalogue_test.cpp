/*
 * Checks the drive kind table and the disk catalogue. The checks cover which types each drive kind
 * offers and in what order, each type's default size and derived layout, and its cylinder list.
 * They also cover where the second FAT sits, the track sector orders, the settings and the
 * cylinder counts a FAT can cover. Each test builds its own DiskCatalogue, so a setting changed in
 * one test never reaches another.
 */
#include "disk_formats/disk_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk_formats/drive_kind_table.h"

namespace duvo::disk_formats {
namespace {

// Reads the type numbers by position through TypeCount and TypeAt, so the expected lists check
// order as well as membership.
std::vector<int> TypeList(DriveKind kind) {
    std::vector<int> types;
    for (int position = 0; position < TypeCount(kind); ++position)
        types.push_back(TypeAt(kind, position).number());
    return types;
}

TEST(DriveKindTable, OffersTheTypesOfEachKindInListOrder) {
    struct Case {
        DriveKind kind;
        std::string name;
        std::vector<int> types;
    };
    const Case cases[] = {
        {DriveKind::k360, "360 k drive", {0, 1}},
        {DriveKind::k720, "720 k drive", {2, 3}},
        {DriveKind::k1200, "1.2 meg drive", {0, 1, 4, 5}},
        {DriveKind::k1440, "1.44 meg drive", {2, 3, 6, 7, 8, 9}},
        {DriveKind::k2880, "2.88 meg drive", {2, 3, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriveKindName(c.kind), c.name);
        EXPECT_EQ(TypeList(c.kind), c.types) << c.name;
    }
}

TEST(DiskCatalogue, DefaultSizesAndDerivedValues) {
    struct Case {
        int type;
        int sizeK;
        int totalSectors;
        int firstDataSector;  // -1 for the type without a FAT
        int rootSectors;
    };
    // Total sectors are twice the size in K, counting 512-byte sectors: 1394 K gives 2788.
    const Case cases[] = {
        {0, 360, 720, 12, 7},      {1, 420, 840, 12, 7},      {2, 720, 1440, 14, 7},
        {3, 800, 1600, 14, 7},     {4, 1200, 2400, 29, 14},   {5, 1394, 2788, 33, 14},
        {6, 1440, 2880, 33, 14},   {7, 1440, 2880, -1, 0},    {8, 1640, 3280, 35, 14},
        {9, 1722, 3444, 35, 14},   {10, 2880, 5760, 34, 15},  {11, 3198, 6396, 36, 15},
    };
    DiskCatalogue catalogue;
    for (const Case& c : cases) {
        const DiskType type{c.type};
        EXPECT_EQ(catalogue.SizeK(type), c.sizeK) << DiskTypeName(type);
        EXPECT_EQ(catalogue.TotalSectors(type), c.totalSectors) << DiskTypeName(type);
        const DiskTypeRow& row = DiskTypeRowOf(type);
        // The -1 marker and row.dos must agree; layout checks are skipped for type 7, which has no
        // FAT.
        EXPECT_EQ(row.dos, c.firstDataSector >= 0);
        if (!row.dos) continue;
        EXPECT_EQ(FirstDataSector(row.volume), c.firstDataSector) << row.name;
        EXPECT_EQ(RootDirectorySectors(row.volume), c.rootSectors) << row.name;
    }
}

// The 40-track types are offered 1 to 45 cylinders, the others 1 to 85.
TEST(DiskCatalogue, EachTypeOffersItsCylinderList) {
    for (const DiskType type : kAllDiskTypes) {
        // The forty-track types are picked out by number: 0 and 1.
        const bool fortyTracks = type.number() <= 1;
        const CylinderList expected = fortyTracks ? CylinderList::kShort : CylinderList::kLong;
        EXPECT_EQ(DiskTypeRowOf(type).cylinderList, expected) << DiskTypeName(type);
        EXPECT_EQ(MaxCylinders(type), fortyTracks ? 45 : 85) << DiskTypeName(type);
    }
}

// FAT 1 fills sectors 2 .. 1 + sectors per FAT of head 0; FAT 2 follows and spills onto head 1,
// and the whole system area stays on cylinder 0.
TEST(DiskCatalogue, SecondFatColumnsFollowFromTheOthers) {
    for (const DiskTypeRow& row : kDiskTypeTable) {
        if (!row.dos) continue;
        const DosVolumeLayout& v = row.volume;
        EXPECT_EQ(v.fat2FirstSector, 2 + v.sectorsPerFat) << row.name;
        // Sectors count from 1. With 18 per track and 9 per FAT, FAT 2 starts at 11, which leaves
        // 18 - 11 + 1 = 8 of its sectors on head 0 and 1 on head 1.
        const int roomOnHead0 = row.sectorsPerTrack - v.fat2FirstSector + 1;
        EXPECT_EQ(v.fat2OnHead0, std::min(v.sectorsPerFat, roomOnHead0)) << row.name;
        EXPECT_EQ(v.fat2OnHead1, v.sectorsPerFat - v.fat2OnHead0) << row.name;
        // Two tracks: head 0 and head 1 of cylinder 0.
        EXPECT_LE(FirstDataSector(v), 2 * row.sectorsPerTrack) << row.name;
        EXPECT_LT(std::string(row.name).size(), 16u) << "names live in 16-byte slots";
    }
}

TEST(DiskCatalogue, SectorOrders) {
    struct Case {
        int type;
        std::vector<int> order;
    };
    // Orders alternate between the track's first and second halves, so 10 sectors give 1, 6, 2, 7.
    // An odd count ends on the middle sector, as 9 does for the 17 of type 5.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, {1, 6, 2, 7, 3, 8, 4, 9, 5, 10}},
        {5, {1, 10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 15, 7, 16, 8, 17, 9}},
        {8, {1, 11, 2, 12, 3, 13, 4, 14, 5, 15, 6, 16, 7, 17, 8, 18, 9, 19, 10, 20}},
        {9, {1, 12, 2, 13, 3, 14, 4, 15, 5, 16, 6, 17, 7, 18, 8, 19, 9, 20, 10, 21, 11}},
    };
    DiskCatalogue catalogue;
    for (const Case& c : cases) {
        TrackSectorOrder order = catalogue.SectorOrderOf(DiskType{c.type});
        EXPECT_EQ(std::vector<int>(order.numbers.begin(), order.numbers.begin() + order.count), c.order)
            << DiskTypeName(DiskType{c.type});
    }
    // Type 11's 39 sectors follow the same pattern: position 1 holds 21, position 37 holds 39, and
    // the last, 38, holds 20.
    TrackSectorOrder order39 = catalogue.SectorOrderOf(DiskType{11});
    ASSERT_EQ(order39.count, 39);
    EXPECT_EQ(order39.numbers[1], 21);
    EXPECT_EQ(order39.numbers[37], 39);
    EXPECT_EQ(order39.numbers[38], 20);
    // Every order is a permutation of 1..n.
    for (const DiskType type : kAllDiskTypes) {
        TrackSectorOrder order = catalogue.SectorOrderOf(type);
        // Index 0 is never counted. at() throws on a number above count, and counting the marked
        // slots 1..count catches both a repeat and a 0.
        std::vector<bool> seen(order.count + 1);
        for (int i = 0; i < order.count; ++i) seen.at(order.numbers[i]) = true;
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), order.count) << DiskTypeName(type);
    }
}

TEST(DiskCatalogue, SettingsChangeCylindersAndTheDmfGap) {
    DiskCatalogue catalogue;
    EXPECT_EQ(catalogue.FormatGap(kDmfType), 16);
    catalogue.SetDmfGap(12);
    EXPECT_EQ(catalogue.FormatGap(kDmfType), 12);
    EXPECT_EQ(catalogue.FormatGap(DiskType{8}), 26) << "only the DMF gap is a setting";

    catalogue.SetCylinders(DiskType{5}, 80);
    // 2720 sectors over 80 cylinders is 34 per cylinder, two tracks of type 5's 17-sector order;
    // its default 2788 is 82 such cylinders. Type 4 keeps its default because cylinders are set
    // per type.
    EXPECT_EQ(catalogue.SizeK(DiskType{5}), 1360);
    EXPECT_EQ(catalogue.TotalSectors(DiskType{5}), 2720);
    EXPECT_EQ(catalogue.SizeK(DiskType{4}), 1200);
    // Each key is "NTr" followed by the type number.
    EXPECT_STREQ(CylindersKey(DiskType{0}), "NTr0");
    EXPECT_STREQ(CylindersKey(DiskType{11}), "NTr11");
}

TEST(DiskCatalogue, FatMustDescribeEveryCluster) {
    DiskCatalogue catalogue;
    for (const DiskType type : kAllDiskTypes) {
        // Only the 1.2 meg type past 80 cylinders and the DMF type past 82 outgrow their FAT.
        const int limit = type == DiskType{4} ? 80 : type == kDmfType ? 82 : MaxCylinders(type);
        for (int cylinders = 1; cylinders <= MaxCylinders(type); ++cylinders) {
            // Every count from 1 to the maximum is tried, so the limit must be exact: true up to
            // it and false past it.
            EXPECT_EQ(catalogue.FatDescribesEveryCluster(type, cylinders), cylinders <= limit)
                << DiskTypeName(type) << " at " << cylinders << " cylinders";
        }
    }
}

}  // namespace
}  // namespace duvo::disk_formats
