#include "disk_formats/mac_template_set.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "disk_formats/hfs_block_map.h"
#include "disk_formats/hfs_btree_node.h"
#include "disk_formats/hfs_catalog_record.h"
#include "disk_formats/hfs_mdb_layout.h"
#include "disk_formats/mac_volume_info.h"
#include "platform/base/byte_order.h"

namespace duvo::disk_formats {
namespace {

const HfsSector& Template(std::string_view name) {
    const MacTemplate* found = FindMacTemplate(name);
    EXPECT_NE(found, nullptr) << name;
    static const HfsSector kNone{};
    return found ? found->bytes : kNone;
}

TEST(MacTemplateSet, NamesCarryTheirPlaces) {
    struct Case {
        const char* name;
        int logicalSector;
        CylinderHeadSector place;
    };
    const Case cases[] = {
        {"BLK003_BIN", 2, {0, 0, 3}},  {"BLK004_BIN", 3, {0, 0, 4}},    {"BLK005_BIN", 4, {0, 0, 5}},
        {"BLK109_BIN", 26, {0, 1, 9}}, {"BLK1010_BIN", 27, {0, 1, 10}}, {"BLK0113_BIN", 48, {1, 0, 13}},
    };
    MacVolumeInfo fromSectorZero;  // maps block numbers as logical sectors
    ASSERT_EQ(MacTemplateSet().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_STREQ(MacTemplateSet()[i].name, c.name);
        const MacTemplate* found = FindMacTemplate(c.name);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->logicalSector, c.logicalSector) << c.name;
        EXPECT_EQ(HfsBlockToChs(fromSectorZero, found->logicalSector), c.place) << c.name;
    }
    EXPECT_EQ(FindMacTemplate("BLK006_BIN"), nullptr);
    EXPECT_EQ(FindMacTemplate("blk003_bin"), nullptr);
}

// Every byte a template sets, by template, offset in the sector and field; all other bytes are zero.
struct FieldValue {
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::uint32_t value;
    std::string_view text = {};  // characters instead of a number
};

const FieldValue kFieldValues[] = {
    // Master Directory Block
    {"BLK003_BIN", 0, 2, 0x4244},      // drSigWord
    {"BLK003_BIN", 2, 4, 0xAB809D54},  // drCrDate
    {"BLK003_BIN", 6, 4, 0xAB809D65},  // drLsMod
    {"BLK003_BIN", 10, 2, 0x0100},     // drAtrb
    {"BLK003_BIN", 12, 2, 1},          // drNmFls
    {"BLK003_BIN", 14, 2, 3},          // drVBMSt
    {"BLK003_BIN", 16, 2, 44},         // drAllocPtr
    {"BLK003_BIN", 18, 2, 2874},       // drNmAlBlks
    {"BLK003_BIN", 20, 4, 512},        // drAlBlkSiz
    {"BLK003_BIN", 24, 4, 2048},       // drClpSiz
    {"BLK003_BIN", 28, 2, 4},          // drAlBlSt
    {"BLK003_BIN", 30, 4, 17},         // drNxtCNID
    {"BLK003_BIN", 34, 2, 2829},       // drFreeBks
    {"BLK003_BIN", 36, 1, 8},          // drVN
    {"BLK003_BIN", 37, 8, 0, "untitled"},
    {"BLK003_BIN", 70, 4, 10},           // drWrCnt
    {"BLK003_BIN", 74, 4, 11264},        // drXTClpSiz
    {"BLK003_BIN", 78, 4, 11264},        // drCTClpSiz
    {"BLK003_BIN", 84, 4, 1},            // drFilCnt
    {"BLK003_BIN", 88, 4, 0},            // drDirCnt
    {"BLK003_BIN", 130, 4, 11264},       // drXTFlSize
    {"BLK003_BIN", 134, 4, 0x00000016},  // drXTExtRec: blocks 0-21
    {"BLK003_BIN", 146, 4, 11264},       // drCTFlSize
    {"BLK003_BIN", 150, 4, 0x00160016},  // drCTExtRec: blocks 22-43
    // Volume bitmap: blocks 0-44 in use
    {"BLK004_BIN", 0, 4, 0xFFFFFFFF},
    {"BLK004_BIN", 4, 2, 0xFFF8},
    // Extents overflow file header node
    {"BLK005_BIN", 8, 1, 1},             // ndType: header
    {"BLK005_BIN", 10, 2, 3},            // ndNRecs
    {"BLK005_BIN", 32, 2, 512},          // bthNodeSize
    {"BLK005_BIN", 34, 2, 7},            // bthKeyLen
    {"BLK005_BIN", 36, 4, 22},           // bthNNodes
    {"BLK005_BIN", 40, 4, 21},           // bthFree
    {"BLK005_BIN", 248, 1, 0x80},        // node map: node 0
    {"BLK005_BIN", 504, 4, 0x01F800F8},  // offsets: free space 504, record 2 at 248
    {"BLK005_BIN", 508, 4, 0x0078000E},  // record 1 at 120, record 0 at 14
    // Catalog file header node
    {"BLK109_BIN", 8, 1, 1},       // ndType: header
    {"BLK109_BIN", 10, 2, 3},      // ndNRecs
    {"BLK109_BIN", 14, 2, 1},      // bthDepth
    {"BLK109_BIN", 16, 4, 1},      // bthRoot
    {"BLK109_BIN", 20, 4, 3},      // bthNRecs
    {"BLK109_BIN", 24, 4, 1},      // bthFNode
    {"BLK109_BIN", 28, 4, 1},      // bthLNode
    {"BLK109_BIN", 32, 2, 512},    // bthNodeSize
    {"BLK109_BIN", 34, 2, 37},     // bthKeyLen
    {"BLK109_BIN", 36, 4, 22},     // bthNNodes
    {"BLK109_BIN", 40, 4, 20},     // bthFree
    {"BLK109_BIN", 248, 1, 0xC0},  // node map: nodes 0 and 1
    {"BLK109_BIN", 504, 4, 0x01F800F8},
    {"BLK109_BIN", 508, 4, 0x0078000E},
    // Catalog leaf node
    {"BLK1010_BIN", 8, 1, 0xFF},  // ndType: leaf
    {"BLK1010_BIN", 9, 1, 1},     // ndNHeight
    {"BLK1010_BIN", 10, 2, 3},    // ndNRecs
    {"BLK1010_BIN", 14, 1, 15},   // root folder key: ckrKeyLen
    {"BLK1010_BIN", 16, 4, 1},    //   ckrParID
    {"BLK1010_BIN", 20, 1, 8},    //   ckrCName
    {"BLK1010_BIN", 21, 8, 0, "untitled"},
    {"BLK1010_BIN", 30, 1, 1},           // folder record: cdrType
    {"BLK1010_BIN", 34, 2, 1},           //   dirVal
    {"BLK1010_BIN", 36, 4, 2},           //   dirDirID
    {"BLK1010_BIN", 40, 4, 0xAB809D55},  //   dirCrDat
    {"BLK1010_BIN", 44, 4, 0xAB809D56},  //   dirMdDat
    {"BLK1010_BIN", 60, 2, 0x0100},      //   frFlags
    {"BLK1010_BIN", 62, 4, 0x00F20247},  //   frLocation
    {"BLK1010_BIN", 100, 1, 7},          // root thread key: ckrKeyLen
    {"BLK1010_BIN", 102, 4, 2},          //   ckrParID
    {"BLK1010_BIN", 108, 1, 3},          // folder thread record: cdrType
    {"BLK1010_BIN", 118, 4, 1},          //   thdParID
    {"BLK1010_BIN", 122, 1, 8},          //   thdCName
    {"BLK1010_BIN", 123, 8, 0, "untitled"},
    {"BLK1010_BIN", 154, 1, 13},  // Desktop key: ckrKeyLen
    {"BLK1010_BIN", 156, 4, 2},   //   ckrParID
    {"BLK1010_BIN", 160, 1, 7},   //   ckrCName
    {"BLK1010_BIN", 161, 7, 0, "Desktop"},
    {"BLK1010_BIN", 168, 1, 2},           // file record: cdrType
    {"BLK1010_BIN", 172, 4, 0, "FNDR"},   //   fdType
    {"BLK1010_BIN", 176, 4, 0, "ERIK"},   //   fdCreator
    {"BLK1010_BIN", 180, 2, 0x4000},      //   fdFlags: invisible
    {"BLK1010_BIN", 188, 4, 16},          //   filFlNum
    {"BLK1010_BIN", 194, 4, 0},           //   filLgLen
    {"BLK1010_BIN", 204, 4, 321},         //   filRLgLen
    {"BLK1010_BIN", 208, 4, 512},         //   filRPyLen
    {"BLK1010_BIN", 212, 4, 0xAB809D56},  //   filCrDat
    {"BLK1010_BIN", 216, 4, 0xAB809D65},  //   filMdDat
    {"BLK1010_BIN", 254, 4, 0x002C0001},  //   filRExtRec: block 44
    {"BLK1010_BIN", 504, 4, 0x010E009A},  // offsets: free space 270, record 2 at 154
    {"BLK1010_BIN", 508, 4, 0x0064000E},  // record 1 at 100, record 0 at 14
    // Desktop resource fork
    {"BLK0113_BIN", 0, 4, 256},   // data offset
    {"BLK0113_BIN", 4, 4, 271},   // map offset
    {"BLK0113_BIN", 8, 4, 15},    // data length
    {"BLK0113_BIN", 12, 4, 50},   // map length
    {"BLK0113_BIN", 256, 4, 11},  // resource data: length
    {"BLK0113_BIN", 260, 1, 10},
    {"BLK0113_BIN", 261, 10, 0, "Finder 1.0"},
    {"BLK0113_BIN", 271, 4, 256},  // map: copy of the header
    {"BLK0113_BIN", 275, 4, 271},
    {"BLK0113_BIN", 279, 4, 15},
    {"BLK0113_BIN", 283, 4, 50},
    {"BLK0113_BIN", 287, 4, 0x000029D0},  //   next map handle
    {"BLK0113_BIN", 291, 2, 0x0A4A},      //   file reference number
    {"BLK0113_BIN", 295, 2, 28},          //   type list offset
    {"BLK0113_BIN", 297, 2, 50},          //   name list offset
    {"BLK0113_BIN", 299, 2, 0},           //   one type
    {"BLK0113_BIN", 301, 4, 0, "STR "},
    {"BLK0113_BIN", 305, 2, 0},           //   one resource
    {"BLK0113_BIN", 307, 2, 10},          //   reference list offset
    {"BLK0113_BIN", 309, 2, 0},           //   resource ID
    {"BLK0113_BIN", 311, 2, 0xFFFF},      //   no name
    {"BLK0113_BIN", 313, 1, 0x04},        //   attributes
    {"BLK0113_BIN", 317, 4, 0x00000264},  //   handle
};

std::uint32_t NumberAt(const HfsSector& bytes, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | bytes[offset + i];
    return value;
}

TEST(MacTemplateSet, EveryTemplateHoldsExactlyItsFields) {
    for (const MacTemplate& sector : MacTemplateSet()) {
        HfsSector expected{};
        for (const FieldValue& field : kFieldValues) {
            if (std::string_view(field.name) != sector.name) continue;
            if (field.text.empty()) {
                EXPECT_EQ(NumberAt(sector.bytes, field.offset, field.size), field.value)
                    << sector.name << " at " << field.offset;
                base::StoreBe(expected, field.offset, field.size, field.value);
            } else {
                const auto* at = reinterpret_cast<const char*>(sector.bytes.data()) + field.offset;
                EXPECT_EQ(std::string_view(at, field.text.size()), field.text)
                    << sector.name << " at " << field.offset;
                std::copy(field.text.begin(), field.text.end(), expected.begin() + field.offset);
            }
        }
        EXPECT_TRUE(sector.bytes == expected) << sector.name << " sets a byte outside its fields";
    }
}

// What recognition and the browser read of a fresh volume.
TEST(MacTemplateSet, FreshVolumeReadsAsAnEmptyUntitledDisk) {
    const std::optional<MacVolumeInfo> volume = ReadMacVolumeInfo(Template("BLK003_BIN"));
    ASSERT_TRUE(volume);
    EXPECT_TRUE(HasHfsSignature(*volume));
    EXPECT_EQ(volume->firstBlockSector, 4);
    EXPECT_EQ(volume->catalogStartBlock, 22);
    const std::span<const std::uint8_t> mdb = volume->mdb;
    EXPECT_EQ(mdb[kDrVN], 8);
    EXPECT_EQ(std::string(mdb.begin() + kDrVN + 1, mdb.begin() + kDrVN + 9), "untitled");
    EXPECT_EQ(base::LoadBe32(mdb, kDrFilCnt), 1u);
    EXPECT_EQ(base::LoadBe32(mdb, kDrDirCnt), 0u);
    const std::uint32_t blockBytes = base::LoadBe32(mdb, kDrAlBlkSiz);
    EXPECT_EQ(base::LoadBe16(mdb, kDrNmAlBlks) * blockBytes, 1471488u);
    EXPECT_EQ(base::LoadBe16(mdb, kDrFreeBks) * blockBytes, 1448448u);

    // The catalog's header node and its one leaf lie where the templates are written.
    EXPECT_EQ(LocateCatalogNode(*volume, 0), (CylinderHeadSector{0, 1, 9}));
    const std::uint32_t firstLeaf = base::LoadBe32(Template("BLK109_BIN"), kBthFNode);
    EXPECT_EQ(LocateCatalogNode(*volume, firstLeaf), (CylinderHeadSector{0, 1, 10}));

    const HfsNode leaf(Template("BLK1010_BIN"));
    const HfsNodeDescriptor descriptor = ReadNodeDescriptor(leaf);
    EXPECT_EQ(descriptor.forwardLink, 0u);
    EXPECT_EQ(descriptor.type, kLeafNode);
    ASSERT_EQ(descriptor.recordCount, 3);
    std::vector<HfsCatalogRecord> records;
    for (std::size_t i = 0; i < descriptor.recordCount; ++i) {
        const std::optional<std::size_t> offset = RecordOffset(leaf, i);
        ASSERT_TRUE(offset);
        const std::optional<HfsCatalogRecord> record = ReadCatalogRecord(leaf, *offset);
        ASSERT_TRUE(record);
        records.push_back(*record);
    }
    EXPECT_EQ(records[0].parentId, 1u);
    EXPECT_EQ(records[0].name, "untitled");
    EXPECT_EQ(records[0].type, 1);
    EXPECT_EQ(records[0].folderId, 2u);
    EXPECT_EQ(records[0].valence, 1);
    EXPECT_EQ(records[1].parentId, 2u);
    EXPECT_EQ(records[1].name, "");
    EXPECT_EQ(records[1].type, 3);
    EXPECT_EQ(records[2].parentId, 2u);
    EXPECT_EQ(records[2].name, "Desktop");
    EXPECT_EQ(records[2].type, 2);
    EXPECT_EQ(records[2].dataLength + records[2].resourceLength, 321u);
    EXPECT_EQ(HfsDateToCalendar(records[2].modified), (HfsCalendarDate{95, 3, 6, 11, 7}));
}

}  // namespace
}  // namespace duvo::disk_formats
