#pragma once

#include <cstddef>
#include <cstdint>

namespace duvo::disk_formats {

// Catalog records by their published field names. Sizes in bytes follow each offset.

// Catalog key, at the start of every catalog record. The record's data follows the key, whose
// length with its length byte is rounded up to an even number.
inline constexpr std::size_t kCkrKeyLen = 0;  // 1, length of the rest of the key
inline constexpr std::size_t kCkrResrv1 = 1;  // 1
inline constexpr std::size_t kCkrParID = 2;   // 4, catalog node ID of the parent folder
inline constexpr std::size_t kCkrCName = 6;   // length byte and up to 31 characters
inline constexpr std::size_t kMaxHfsNameLength = 31;
constexpr std::size_t CatalogDataOffset(std::size_t recordOffset, std::uint8_t keyLength) {
    return recordOffset + (keyLength | 1u) + 1;
}

// Data records begin with their type and a reserved byte. Type 4, a file thread, is never read.
inline constexpr std::size_t kCdrType = 0;    // 1
inline constexpr std::size_t kCdrResrv2 = 1;  // 1
inline constexpr std::uint8_t kFolderRecord = 1;
inline constexpr std::uint8_t kFileRecord = 2;
inline constexpr std::uint8_t kFolderThreadRecord = 3;

// Folder record, 70 bytes.
inline constexpr std::size_t kDirFlags = 2;      // 2
inline constexpr std::size_t kDirVal = 4;        // 2, valence: items in the folder
inline constexpr std::size_t kDirDirID = 6;      // 4, the folder's catalog node ID
inline constexpr std::size_t kDirCrDat = 10;     // 4
inline constexpr std::size_t kDirMdDat = 14;     // 4
inline constexpr std::size_t kDirBkDat = 18;     // 4
inline constexpr std::size_t kDirUsrInfo = 22;   // 16, Finder information (DInfo)
inline constexpr std::size_t kDirFndrInfo = 38;  // 16, extended Finder information
inline constexpr std::size_t kDirResrv = 54;     // 16
inline constexpr std::size_t kFolderRecordBytes = 70;

// Folder Finder information (DInfo), within dirUsrInfo.
inline constexpr std::size_t kFrRect = 0;       // 8, window rectangle
inline constexpr std::size_t kFrFlags = 8;      // 2
inline constexpr std::size_t kFrLocation = 10;  // 4, vertical then horizontal
inline constexpr std::size_t kFrView = 14;      // 2

// File record, 102 bytes.
inline constexpr std::size_t kFilFlags = 2;      // 1
inline constexpr std::size_t kFilTyp = 3;        // 1
inline constexpr std::size_t kFilUsrWds = 4;     // 16, Finder information (FInfo)
inline constexpr std::size_t kFilFlNum = 20;     // 4, file ID
inline constexpr std::size_t kFilStBlk = 24;     // 2
inline constexpr std::size_t kFilLgLen = 26;     // 4, data fork logical length
inline constexpr std::size_t kFilPyLen = 30;     // 4
inline constexpr std::size_t kFilRStBlk = 34;    // 2
inline constexpr std::size_t kFilRLgLen = 36;    // 4, resource fork logical length
inline constexpr std::size_t kFilRPyLen = 40;    // 4
inline constexpr std::size_t kFilCrDat = 44;     // 4
inline constexpr std::size_t kFilMdDat = 48;     // 4, modification date
inline constexpr std::size_t kFilBkDat = 52;     // 4
inline constexpr std::size_t kFilFndrInfo = 56;  // 16, extended Finder information
inline constexpr std::size_t kFilClpSize = 72;   // 2
inline constexpr std::size_t kFilExtRec = 74;    // 12, data fork extents
inline constexpr std::size_t kFilRExtRec = 86;   // 12, resource fork extents
inline constexpr std::size_t kFilResrv = 98;     // 4
inline constexpr std::size_t kFileRecordBytes = 102;

// File Finder information (FInfo), within filUsrWds.
inline constexpr std::size_t kFdType = 0;       // 4
inline constexpr std::size_t kFdCreator = 4;    // 4
inline constexpr std::size_t kFdFlags = 8;      // 2
inline constexpr std::size_t kFdLocation = 10;  // 4
inline constexpr std::size_t kFdFldr = 14;      // 2
inline constexpr std::uint16_t kFdInvisible = 0x4000;

// Thread record (folder or file), 46 bytes.
inline constexpr std::size_t kThdResrv = 2;   // 8
inline constexpr std::size_t kThdParID = 10;  // 4
inline constexpr std::size_t kThdCName = 14;  // 32
inline constexpr std::size_t kThreadRecordBytes = 46;

// Catalog node IDs of every volume.
inline constexpr std::uint32_t kRootParentId = 1;
inline constexpr std::uint32_t kRootFolderId = 2;

}  // namespace duvo::disk_formats
