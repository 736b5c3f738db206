/*
 * Checks how allocation block and catalog node numbers of the template volume become cylinder,
 * head and sector places on a 2880-sector disk. The expected places follow from logical sector L =
 * firstBlockSector + block, with 36 sectors per cylinder, 18 per head and sectors counted from 1.
 * LocateCatalogNode adds catalogStartBlock first, and it must refuse any number that leads outside
 * the volume or the disk.
 */
#include "disk_formats/hfs_block_map.h"

#include <gtest/gtest.h>

#include "disk_formats/mac_template_set.h"
#include "platform/base/byte_order.h"

namespace duvo::disk_formats {
namespace {

MacVolumeInfo TemplateVolume() {
    // The template volume starts its blocks at sector 4, so block b lies on logical sector b + 4.
    // Each test gets its own copy to change.
    return *ReadMacVolumeInfo(FindMacTemplate("BLK003_BIN")->bytes);
}

TEST(HfsBlockToChs, MapsBlocksOfTheTemplateVolumeToTracks) {
    struct Case {
        std::uint32_t block;
        CylinderHeadSector place;
    };
    const Case cases[] = {
        {0, {0, 0, 5}},                         // extents file header node
        {13, {0, 0, 18}},                       // last sector of head 0
        {14, {0, 1, 1}},     {22, {0, 1, 9}},   // catalog header node
        {31, {0, 1, 18}},                       // logical sector 35, the end of cylinder 0
        {32, {1, 0, 1}},     {44, {1, 0, 13}},  // Desktop resource fork
        {2873, {79, 1, 16}},  // the last allocation block; sectors 2878 and 2879 lie beyond it
    };
    const MacVolumeInfo volume = TemplateVolume();
    // Block 2873 is logical sector 2877: 2877 / 36 gives cylinder 79 with remainder 33, which is
    // head 1, sector 33 - 18 + 1 = 16.
    for (const Case& c : cases) EXPECT_EQ(HfsBlockToChs(volume, c.block), c.place) << "block " << c.block;

    MacVolumeInfo fromSectorZero = volume;
    fromSectorZero.firstBlockSector = 0;
    // With blocks starting at sector zero, block numbers equal logical sectors, so 2879 is the
    // disk's last sector.
    EXPECT_EQ(HfsBlockToChs(fromSectorZero, 0), (CylinderHeadSector{0, 0, 1}));
    EXPECT_EQ(HfsBlockToChs(fromSectorZero, 2879), (CylinderHeadSector{79, 1, 18}));
}

TEST(LocateCatalogNode, FindsNodesFromTheCatalogStartBlock) {
    const MacVolumeInfo volume = TemplateVolume();
    // Node n is block 22 + n. Node 21 is block 43, which is logical sector 47: cylinder 1, head 0,
    // sector 12.
    EXPECT_EQ(LocateCatalogNode(volume, 0), (CylinderHeadSector{0, 1, 9}));
    EXPECT_EQ(LocateCatalogNode(volume, 1), (CylinderHeadSector{0, 1, 10}));
    EXPECT_EQ(LocateCatalogNode(volume, 21), (CylinderHeadSector{1, 0, 12}));
    EXPECT_EQ(LocateCatalogNode(volume, 2851), (CylinderHeadSector{79, 1, 16}));  // block 2873
}

// Node numbers and block numbers come from the disk; a damaged or foreign volume may point anywhere.
TEST(LocateCatalogNode, RefusesNodesOutsideTheVolumeOrTheDisk) {
    struct Case {
        const char* what;
        std::uint16_t firstBlockSector;
        std::uint16_t catalogStart;
        std::uint16_t volumeBlocks;
        std::uint32_t node;
    };
    const Case cases[] = {
        {"the block after the last", 4, 22, 2874, 2852},
        {"a forward link of all ones", 4, 22, 2874, 0xFFFFFFFF},
        {"a catalog starting past the volume", 4, 0xFFFF, 2874, 0},
        {"blocks counted past the disk", 4, 22, 0xFFFF, 2876 - 22},
        {"a first-block sector past the disk", 0xFFFF, 22, 2874, 0},
        {"a volume without blocks", 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MacVolumeInfo volume = TemplateVolume();
        volume.firstBlockSector = c.firstBlockSector;
        volume.catalogStartBlock = c.catalogStart;
        // The block count is read from the copied MDB bytes, so each case writes it there
        // big-endian at drNmAlBlks.
        base::StoreBe(volume.mdb, kDrNmAlBlks, 2, c.volumeBlocks);
        EXPECT_EQ(LocateCatalogNode(volume, c.node), std::nullopt) << c.what;
    }
}

}  // namespace
}  // namespace duvo::disk_formats
