#pragma once

#include <cstddef>
#include <cstdint>

namespace duvo::disk_formats {

// Both B-tree files of the volume use 512-byte nodes, one node per allocation block.
inline constexpr std::size_t kHfsNodeBytes = 512;

// Node descriptor, at the start of every node. Sizes follow each offset.
inline constexpr std::size_t kNdFLink = 0;    // 4, next node of the same level, 0 = none
inline constexpr std::size_t kNdBLink = 4;    // 4, previous node of the same level
inline constexpr std::size_t kNdType = 8;     // 1: FFh leaf, 0 index, 1 header, 2 map
inline constexpr std::size_t kNdNHeight = 9;  // 1, level; leaves are level 1
inline constexpr std::size_t kNdNRecs = 10;   // 2, records in the node
inline constexpr std::size_t kNdResv2 = 12;   // 2
inline constexpr std::size_t kNodeDescriptorBytes = 14;

inline constexpr std::uint8_t kHeaderNode = 0x01;
inline constexpr std::uint8_t kLeafNode = 0xFF;

// Record offsets are 16-bit, from the start of the node, stored backwards from its end: record 0 in
// bytes 510-511, record 1 in 508-509 and so on, then the offset of the node's free space.
inline constexpr std::size_t kRecordOffsetBytes = 2;
constexpr std::size_t RecordOffsetSlot(std::size_t record) {
    return kHfsNodeBytes - kRecordOffsetBytes * (record + 1);
}

// Header node (node 0 of a B-tree file): the header record, a user-data record and the node map.
// Header record fields, from the start of the node.
inline constexpr std::size_t kBthDepth = 14;     // 2, tree depth
inline constexpr std::size_t kBthRoot = 16;      // 4, root node
inline constexpr std::size_t kBthNRecs = 20;     // 4, leaf records in the tree
inline constexpr std::size_t kBthFNode = 24;     // 4, first leaf node
inline constexpr std::size_t kBthLNode = 28;     // 4, last leaf node
inline constexpr std::size_t kBthNodeSize = 32;  // 2
inline constexpr std::size_t kBthKeyLen = 34;    // 2, largest key length
inline constexpr std::size_t kBthNNodes = 36;    // 4, nodes in the tree file
inline constexpr std::size_t kBthFree = 40;      // 4, free nodes
inline constexpr std::size_t kBthResv = 44;      // 76
inline constexpr std::size_t kHeaderRecord = 14;
inline constexpr std::size_t kUserDataRecord = 120;
inline constexpr std::size_t kUserDataRecordBytes = 128;
inline constexpr std::size_t kNodeMapRecord = 248;  // one bit per node, most significant bit first
inline constexpr std::size_t kNodeMapRecordBytes = 256;
inline constexpr std::size_t kHeaderNodeFreeSpace = 504;

}  // namespace duvo::disk_formats
