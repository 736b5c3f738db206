#include "disk_formats/mac_template_set.h"

#include <algorithm>
#include <array>

#include "disk_formats/hfs_btree_layout.h"
#include "disk_formats/hfs_catalog_layout.h"
#include "disk_formats/hfs_mdb_layout.h"

namespace duvo::disk_formats {

namespace {

// The volume: 2874 allocation blocks of one 512-byte sector from sector 4 on. The extents overflow
// file fills blocks 0-21, the catalog file blocks 22-43, the Desktop resource fork block 44.
constexpr std::uint32_t kBlockBytes = 512;
constexpr std::uint32_t kVolumeBlocks = 2874;
constexpr std::uint32_t kFirstBlockSector = 4;
constexpr std::uint32_t kTreeNodes = 22;  // nodes of each B-tree file, one block each
constexpr std::uint32_t kTreeFileBytes = kTreeNodes * kBlockBytes;
constexpr std::uint32_t kExtentsFileStart = 0;
constexpr std::uint32_t kCatalogFileStart = 22;
constexpr std::uint32_t kDesktopForkBlock = 44;
constexpr std::uint32_t kBlocksInUse = 45;
constexpr std::uint32_t kDesktopCatalogId = 16;  // the first ID after those HFS reserves

// Every template date lies on 1995-03-06 between 11:07:00 and 11:07:17.
constexpr std::uint32_t kVolumeCreated = 0xAB809D54;      // 11:07:00
constexpr std::uint32_t kRootFolderCreated = 0xAB809D55;  // 11:07:01
constexpr std::uint32_t kDesktopCreated = 0xAB809D56;     // 11:07:02, also the root folder's change
constexpr std::uint32_t kVolumeModified = 0xAB809D65;     // 11:07:17, also the Desktop file's change

// An extent record whose first extent is the only one.
constexpr std::array<HfsField, 3> OneExtent(std::uint32_t startBlock, std::uint32_t blockCount) {
    return {NumberField(kExtentStartBlock, 2, startBlock), NumberField(kExtentBlockCount, 2, blockCount),
            ZeroField(kExtentBytes, 2 * kExtentBytes)};
}

constexpr auto kExtentsFileExtents = OneExtent(kExtentsFileStart, kTreeNodes);
constexpr auto kCatalogFileExtents = OneExtent(kCatalogFileStart, kTreeNodes);
constexpr auto kDesktopForkExtents = OneExtent(kDesktopForkBlock, 1);

// ---- BLK003_BIN: the Master Directory Block ------------------------------------------------------

constexpr HfsField kMasterDirectoryBlock[] = {
    NumberField(kDrSigWord, 2, kHfsSignature),
    NumberField(kDrCrDate, 4, kVolumeCreated),  // replaced by the present when a volume is written
    NumberField(kDrLsMod, 4, kVolumeModified),  // likewise
    NumberField(kDrAtrb, 2, 0x0100),            // cleanly unmounted
    NumberField(kDrNmFls, 2, 1),                // the Desktop file
    NumberField(kDrVBMSt, 2, 3),
    NumberField(kDrAllocPtr, 2, kDesktopForkBlock),
    NumberField(kDrNmAlBlks, 2, kVolumeBlocks),
    NumberField(kDrAlBlkSiz, 4, kBlockBytes),
    NumberField(kDrClpSiz, 4, 4 * kBlockBytes),
    NumberField(kDrAlBlSt, 2, kFirstBlockSector),
    NumberField(kDrNxtCNID, 4, kDesktopCatalogId + 1),
    NumberField(kDrFreeBks, 2, kVolumeBlocks - kBlocksInUse),
    PascalStringField(kDrVN, 28, "untitled"),
    NumberField(kDrVolBkUp, 4, 0),  // never backed up
    NumberField(kDrVSeqNum, 2, 0),
    NumberField(kDrWrCnt, 4, 10),
    NumberField(kDrXTClpSiz, 4, kTreeFileBytes),
    NumberField(kDrCTClpSiz, 4, kTreeFileBytes),
    NumberField(kDrNmRtDirs, 2, 0),
    NumberField(kDrFilCnt, 4, 1),  // the Desktop file
    NumberField(kDrDirCnt, 4, 0),  // the root folder is not counted
    ZeroField(kDrFndrInfo, 32),
    NumberField(kDrVCSize, 2, 0),
    NumberField(kDrVBMCSize, 2, 0),
    NumberField(kDrCtlCSize, 2, 0),
    NumberField(kDrXTFlSize, 4, kTreeFileBytes),
    NumberField(kDrCTFlSize, 4, kTreeFileBytes),
};

constexpr HfsAssembledSector kBlk003 = AssembleSector({
    {0, kMasterDirectoryBlock},
    {kDrXTExtRec, kExtentsFileExtents},
    {kDrCTExtRec, kCatalogFileExtents},
});
static_assert(kBlk003.sound);

// ---- BLK004_BIN: the volume bitmap ---------------------------------------------------------------

constexpr HfsField kVolumeBitmap[] = {
    // One bit per block: both B-tree files and the Desktop fork in use, the other 2829 blocks free.
    LeadingBitsField(0, (kVolumeBlocks + 7) / 8, kBlocksInUse),
};

constexpr HfsAssembledSector kBlk004 = AssembleSector({{0, kVolumeBitmap}});
static_assert(kBlk004.sound);

// ---- B-tree nodes --------------------------------------------------------------------------------

constexpr std::array<HfsField, 6> NodeDescriptor(std::uint8_t type, std::uint8_t height,
                                                 std::uint16_t records) {
    return {NumberField(kNdFLink, 4, 0),       NumberField(kNdBLink, 4, 0),
            NumberField(kNdType, 1, type),     NumberField(kNdNHeight, 1, height),
            NumberField(kNdNRecs, 2, records), NumberField(kNdResv2, 2, 0)};
}

// The offset table at the end of a node: the offsets of its records, then that of its free space.
template <std::size_t N>
constexpr std::array<HfsField, N> RecordOffsets(const std::array<std::uint16_t, N>& offsets) {
    std::array<HfsField, N> fields{};
    for (std::size_t record = 0; record < N; ++record) {
        fields[record] = NumberField(RecordOffsetSlot(record), kRecordOffsetBytes, offsets[record]);
    }
    return fields;
}

// What the header record of a B-tree file says about the tree.
struct BTreeHeader {
    std::uint16_t depth;         // bthDepth
    std::uint32_t root;          // bthRoot
    std::uint32_t leafRecords;   // bthNRecs
    std::uint32_t firstLeaf;     // bthFNode
    std::uint32_t lastLeaf;      // bthLNode
    std::uint16_t maxKeyLength;  // bthKeyLen
    std::uint32_t freeNodes;     // bthFree
    std::uint32_t nodesInUse;    // leading bits of the node map
};

// The three records of a header node: the header record, the empty user-data record, the node map.
constexpr std::array<HfsField, 12> HeaderNodeRecords(const BTreeHeader& header) {
    return {
        NumberField(kBthDepth, 2, header.depth),
        NumberField(kBthRoot, 4, header.root),
        NumberField(kBthNRecs, 4, header.leafRecords),
        NumberField(kBthFNode, 4, header.firstLeaf),
        NumberField(kBthLNode, 4, header.lastLeaf),
        NumberField(kBthNodeSize, 2, kHfsNodeBytes),
        NumberField(kBthKeyLen, 2, header.maxKeyLength),
        NumberField(kBthNNodes, 4, kTreeNodes),
        NumberField(kBthFree, 4, header.freeNodes),
        ZeroField(kBthResv, 76),
        ZeroField(kUserDataRecord, kUserDataRecordBytes),
        LeadingBitsField(kNodeMapRecord, kNodeMapRecordBytes, header.nodesInUse),
    };
}

constexpr auto kHeaderNodeDescriptor = NodeDescriptor(kHeaderNode, 0, 3);
// No free space: the offset table follows the node map directly.
constexpr auto kHeaderNodeOffsets =
    RecordOffsets<4>({kHeaderRecord, kUserDataRecord, kNodeMapRecord, kHeaderNodeFreeSpace});

// ---- BLK005_BIN: header node of the extents overflow file, which is empty ------------------------

constexpr auto kExtentsHeaderRecords = HeaderNodeRecords({
    .depth = 0,
    .root = 0,
    .leafRecords = 0,
    .firstLeaf = 0,
    .lastLeaf = 0,
    .maxKeyLength = 7,
    .freeNodes = kTreeNodes - 1,
    .nodesInUse = 1,  // the header node
});

constexpr HfsAssembledSector kBlk005 = AssembleSector({
    {0, kHeaderNodeDescriptor},
    {0, kExtentsHeaderRecords},
    {0, kHeaderNodeOffsets},
});
static_assert(kBlk005.sound);

// ---- BLK109_BIN: header node of the catalog file, a tree of one leaf -----------------------------

constexpr std::uint32_t kCatalogLeafNode = 1;

constexpr auto kCatalogHeaderRecords = HeaderNodeRecords({
    .depth = 1,
    .root = kCatalogLeafNode,
    .leafRecords = 3,
    .firstLeaf = kCatalogLeafNode,
    .lastLeaf = kCatalogLeafNode,
    .maxKeyLength = 37,
    .freeNodes = kTreeNodes - 2,
    .nodesInUse = 2,  // the header node and the leaf
});

constexpr HfsAssembledSector kBlk109 = AssembleSector({
    {0, kHeaderNodeDescriptor},
    {0, kCatalogHeaderRecords},
    {0, kHeaderNodeOffsets},
});
static_assert(kBlk109.sound);

// ---- BLK1010_BIN: the catalog leaf node: the root folder, its thread and the Desktop file --------

constexpr std::uint16_t kRootFolderKeyAt = 14;
constexpr std::uint16_t kRootThreadKeyAt = 100;
constexpr std::uint16_t kDesktopKeyAt = 154;
constexpr std::uint16_t kLeafFreeSpace = 270;

constexpr auto kLeafDescriptor = NodeDescriptor(kLeafNode, 1, 3);
constexpr auto kLeafOffsets =
    RecordOffsets<4>({kRootFolderKeyAt, kRootThreadKeyAt, kDesktopKeyAt, kLeafFreeSpace});

// Record 0: the root folder, a child of the root's parent, named after the volume.
constexpr std::uint8_t kRootFolderKeyLength = 15;
constexpr std::size_t kRootFolderAt = CatalogDataOffset(kRootFolderKeyAt, kRootFolderKeyLength);
static_assert(kRootFolderAt == 30 && kRootFolderAt + kFolderRecordBytes == kRootThreadKeyAt);

// The name field ends with one zero byte.
constexpr HfsField kRootFolderKey[] = {
    NumberField(kCkrKeyLen, 1, kRootFolderKeyLength),
    NumberField(kCkrResrv1, 1, 0),
    NumberField(kCkrParID, 4, kRootParentId),
    PascalStringField(kCkrCName, 10, "untitled"),
};

constexpr HfsField kRootFolderRecord[] = {
    NumberField(kCdrType, 1, kFolderRecord),
    NumberField(kCdrResrv2, 1, 0),
    NumberField(kDirFlags, 2, 0),
    NumberField(kDirVal, 2, 1),  // the Desktop file
    NumberField(kDirDirID, 4, kRootFolderId),
    NumberField(kDirCrDat, 4, kRootFolderCreated),
    NumberField(kDirMdDat, 4, kDesktopCreated),
    NumberField(kDirBkDat, 4, 0),
    ZeroField(kDirFndrInfo, 16),
    ZeroField(kDirResrv, 16),
};

// Finder information of the root folder's window (dirUsrInfo).
constexpr HfsField kRootFolderWindow[] = {
    ZeroField(kFrRect, 8),
    NumberField(kFrFlags, 2, 0x0100),
    NumberField(kFrLocation, 2, 0x00F2),      // vertical
    NumberField(kFrLocation + 2, 2, 0x0247),  // horizontal
    NumberField(kFrView, 2, 0),
};

// Record 1: the root folder's thread, keyed by the root's ID and an empty name.
constexpr std::uint8_t kRootThreadKeyLength = 7;
constexpr std::size_t kRootThreadAt = CatalogDataOffset(kRootThreadKeyAt, kRootThreadKeyLength);
static_assert(kRootThreadAt == 108 && kRootThreadAt + kThreadRecordBytes == kDesktopKeyAt);

// The empty name field ends with one zero byte.
constexpr HfsField kRootThreadKey[] = {
    NumberField(kCkrKeyLen, 1, kRootThreadKeyLength),
    NumberField(kCkrResrv1, 1, 0),
    NumberField(kCkrParID, 4, kRootFolderId),
    PascalStringField(kCkrCName, 2, ""),
};

constexpr HfsField kRootThreadRecord[] = {
    NumberField(kCdrType, 1, kFolderThreadRecord),
    NumberField(kCdrResrv2, 1, 0),
    ZeroField(kThdResrv, 8),
    NumberField(kThdParID, 4, kRootParentId),
    PascalStringField(kThdCName, 32, "untitled"),
};

// Record 2: the invisible Desktop file in the root folder, holding only a resource fork.
constexpr std::uint8_t kDesktopKeyLength = 13;
constexpr std::size_t kDesktopAt = CatalogDataOffset(kDesktopKeyAt, kDesktopKeyLength);
static_assert(kDesktopAt == 168 && kDesktopAt + kFileRecordBytes == kLeafFreeSpace);

constexpr HfsField kDesktopKey[] = {
    NumberField(kCkrKeyLen, 1, kDesktopKeyLength),
    NumberField(kCkrResrv1, 1, 0),
    NumberField(kCkrParID, 4, kRootFolderId),
    PascalStringField(kCkrCName, 8, "Desktop"),
};

constexpr HfsField kDesktopRecord[] = {
    NumberField(kCdrType, 1, kFileRecord),
    NumberField(kCdrResrv2, 1, 0),
    NumberField(kFilFlags, 1, 0),
    NumberField(kFilTyp, 1, 0),
    NumberField(kFilFlNum, 4, kDesktopCatalogId),
    NumberField(kFilStBlk, 2, 0),
    NumberField(kFilLgLen, 4, 0),  // no data fork
    NumberField(kFilPyLen, 4, 0),
    NumberField(kFilRStBlk, 2, 0),
    NumberField(kFilRLgLen, 4, 321),
    NumberField(kFilRPyLen, 4, kBlockBytes),
    NumberField(kFilCrDat, 4, kDesktopCreated),
    NumberField(kFilMdDat, 4, kVolumeModified),
    NumberField(kFilBkDat, 4, 0),
    ZeroField(kFilFndrInfo, 16),
    NumberField(kFilClpSize, 2, 0),
    ZeroField(kFilExtRec, 3 * kExtentBytes),
    NumberField(kFilResrv, 4, 0),
};

// Finder information of the Desktop file (filUsrWds).
constexpr HfsField kDesktopFinderInfo[] = {
    CharsField(kFdType, "FNDR"),             // file type
    CharsField(kFdCreator, "ERIK"),          // creator
    NumberField(kFdFlags, 2, kFdInvisible),  // not shown in the Finder's windows
    NumberField(kFdLocation, 4, 0),          // icon position
    NumberField(kFdFldr, 2, 0),              // window holding the icon
};

constexpr HfsAssembledSector kBlk1010 = AssembleSector({
    {0, kLeafDescriptor},
    {kRootFolderKeyAt, kRootFolderKey},
    {kRootFolderAt, kRootFolderRecord},
    {kRootFolderAt + kDirUsrInfo, kRootFolderWindow},
    {kRootThreadKeyAt, kRootThreadKey},
    {kRootThreadAt, kRootThreadRecord},
    {kDesktopKeyAt, kDesktopKey},
    {kDesktopAt, kDesktopRecord},
    {kDesktopAt + kFilUsrWds, kDesktopFinderInfo},
    {kDesktopAt + kFilRExtRec, kDesktopForkExtents},
    {0, kLeafOffsets},
});
static_assert(kBlk1010.sound);

// ---- BLK0113_BIN: the Desktop file's resource fork, one 'STR ' resource --------------------------

constexpr std::uint32_t kResourceDataAt = 256;  // after the area kept for system and application use
constexpr std::uint32_t kResourceDataLength = 15;
constexpr std::uint32_t kResourceMapAt = kResourceDataAt + kResourceDataLength;
constexpr std::uint32_t kResourceMapLength = 50;

// The fork header; the map starts with a copy of it.
constexpr HfsField kResourceHeader[] = {
    NumberField(0, 4, kResourceDataAt),
    NumberField(4, 4, kResourceMapAt),
    NumberField(8, 4, kResourceDataLength),
    NumberField(12, 4, kResourceMapLength),
};

constexpr HfsField kResourceData[] = {
    NumberField(0, 4, 11),                   // length of the one resource ...
    PascalStringField(4, 11, "Finder 1.0"),  // ... a string
};

// Offsets within the map are from its start; those of the reference list from the type list.
constexpr HfsField kResourceMap[] = {
    NumberField(16, 4, 0x000029D0),  // handle to the next map
    NumberField(20, 2, 0x0A4A),      // file reference number
    NumberField(22, 2, 0),           // fork attributes
    NumberField(24, 2, 28),          // offset of the type list
    NumberField(26, 2, 50),          // offset of the name list, empty at the end of the map
    NumberField(28, 2, 0),           // types less one
    CharsField(30, "STR "),          // the one type ...
    NumberField(34, 2, 0),           // ... its resources less one
    NumberField(36, 2, 10),          // ... and the offset of their reference list
    NumberField(38, 2, 0),           // resource ID
    NumberField(40, 2, 0xFFFF),      // no name
    NumberField(42, 1, 0x04),        // resource attributes
    NumberField(43, 3, 0),           // offset of its data in the resource data
    NumberField(46, 4, 0x00000264),  // handle
};

constexpr HfsAssembledSector kBlk0113 = AssembleSector({
    {0, kResourceHeader},
    {kResourceDataAt, kResourceData},
    {kResourceMapAt, kResourceHeader},
    {kResourceMapAt, kResourceMap},
});
static_assert(kBlk0113.sound);

constexpr std::array<MacTemplate, kMacTemplateCount> kMacTemplateSet = {{
    {"BLK003_BIN", 2, kBlk003.bytes},     // C0 H0 S3: Master Directory Block
    {"BLK004_BIN", 3, kBlk004.bytes},     // C0 H0 S4: volume bitmap
    {"BLK005_BIN", 4, kBlk005.bytes},     // C0 H0 S5: block 0, extents file header node
    {"BLK109_BIN", 26, kBlk109.bytes},    // C0 H1 S9: block 22, catalog header node
    {"BLK1010_BIN", 27, kBlk1010.bytes},  // C0 H1 S10: block 23, catalog leaf node
    {"BLK0113_BIN", 48, kBlk0113.bytes},  // C1 H0 S13: block 44, Desktop resource fork
}};

}  // namespace

std::span<const MacTemplate, kMacTemplateCount> MacTemplateSet() {
    return kMacTemplateSet;
}

const MacTemplate* FindMacTemplate(std::string_view name) {
    const auto found = std::find_if(kMacTemplateSet.begin(), kMacTemplateSet.end(),
                                    [name](const MacTemplate& t) { return name == t.name; });
    return found == kMacTemplateSet.end() ? nullptr : &*found;
}

}  // namespace duvo::disk_formats
