#pragma once

#include <cstddef>
#include <cstdint>

namespace duvo::disk_formats {

// The Master Directory Block: where its fields lie, from the start of its sector, by their published
// names. Sizes in bytes follow each offset.
inline constexpr std::size_t kDrSigWord = 0;     // 2, "BD"
inline constexpr std::size_t kDrCrDate = 2;      // 4, volume created
inline constexpr std::size_t kDrLsMod = 6;       // 4, volume last modified
inline constexpr std::size_t kDrAtrb = 10;       // 2, volume attributes
inline constexpr std::size_t kDrNmFls = 12;      // 2, files in the root folder
inline constexpr std::size_t kDrVBMSt = 14;      // 2, first sector of the volume bitmap
inline constexpr std::size_t kDrAllocPtr = 16;   // 2, where the next allocation search starts
inline constexpr std::size_t kDrNmAlBlks = 18;   // 2, allocation blocks in the volume
inline constexpr std::size_t kDrAlBlkSiz = 20;   // 4, bytes per allocation block
inline constexpr std::size_t kDrClpSiz = 24;     // 4, default clump size
inline constexpr std::size_t kDrAlBlSt = 28;     // 2, sector of allocation block 0
inline constexpr std::size_t kDrNxtCNID = 30;    // 4, next unused catalog node ID
inline constexpr std::size_t kDrFreeBks = 34;    // 2, free allocation blocks
inline constexpr std::size_t kDrVN = 36;         // 28, volume name: length byte and up to 27 characters
inline constexpr std::size_t kDrVolBkUp = 64;    // 4, last backup
inline constexpr std::size_t kDrVSeqNum = 68;    // 2, backup sequence number
inline constexpr std::size_t kDrWrCnt = 70;      // 4, write count
inline constexpr std::size_t kDrXTClpSiz = 74;   // 4, extents overflow file clump size
inline constexpr std::size_t kDrCTClpSiz = 78;   // 4, catalog file clump size
inline constexpr std::size_t kDrNmRtDirs = 82;   // 2, folders in the root folder
inline constexpr std::size_t kDrFilCnt = 84;     // 4, files in the volume
inline constexpr std::size_t kDrDirCnt = 88;     // 4, folders in the volume
inline constexpr std::size_t kDrFndrInfo = 92;   // 32, Finder information
inline constexpr std::size_t kDrVCSize = 124;    // 2, volume cache size
inline constexpr std::size_t kDrVBMCSize = 126;  // 2, bitmap cache size
inline constexpr std::size_t kDrCtlCSize = 128;  // 2, common cache size
inline constexpr std::size_t kDrXTFlSize = 130;  // 4, extents overflow file length
inline constexpr std::size_t kDrXTExtRec = 134;  // 12, extents overflow file extents
inline constexpr std::size_t kDrCTFlSize = 146;  // 4, catalog file length
inline constexpr std::size_t kDrCTExtRec = 150;  // 12, catalog file extents

// The part of the MDB that holds fields; the rest of the sector is zero.
inline constexpr std::size_t kMdbFieldBytes = 162;
inline constexpr std::uint16_t kHfsSignature = 0x4244;  // drSigWord, the bytes 42h 44h

// An extent descriptor: start block, then block count, 16 bits each; an extent record holds three.
inline constexpr std::size_t kExtentStartBlock = 0;
inline constexpr std::size_t kExtentBlockCount = 2;
inline constexpr std::size_t kExtentBytes = 4;

}  // namespace duvo::disk_formats
