/*
 * Checks reading of catalog B-tree node records. RecordOffset takes a record's offset from the
 * slot table at the node's end and must accept only offsets between the 14-byte descriptor and the
 * node's end. ReadCatalogRecord must refuse a key or record that runs past the node. PutRecord
 * lays down minimal records for these cases.
 */
#include "disk_formats/hfs_catalog_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/byte_order.h"

namespace duvo::disk_formats {
namespace {

using NodeBytes = std::array<std::uint8_t, kHfsNodeBytes>;

// A key with the given length byte, parent and name at `at`, and a record of `type` after it.
void PutRecord(NodeBytes& node, std::size_t at, std::uint8_t keyLength, std::uint8_t nameLength,
               std::uint8_t type) {
    node[at] = keyLength;
    base::StoreBe(node, at + 2, 4, 2);
    // Each write stops at the node's end, so records can be placed where their fields would
    // overflow.
    if (at + 6 >= node.size()) return;
    node[at + 6] = nameLength;
    for (std::size_t i = 0; i < nameLength && at + 7 + i < node.size(); ++i) node[at + 7 + i] = 'a' + i % 26;
    // The key is padded so the data starts at an even distance: key length 7 puts the type byte at
    // at + 8, and key length 0x25 puts it at at + 0x26.
    const std::size_t data = at + (keyLength | 1u) + 1;
    if (data < node.size()) node[data] = type;
}

TEST(RecordOffset, TakesOffsetsThatLieInTheRecordArea) {
    struct Case {
        const char* what;
        std::size_t record;
        std::uint16_t stored;
        std::optional<std::size_t> offset;
    };
    const Case cases[] = {
        {"first record", 0, 14, 14},
        {"last slot before the descriptor", 248, 100, 100},
        {"slot inside the descriptor", 249, 100, std::nullopt},
        {"far beyond the table", 100000, 100, std::nullopt},
        {"offset into the descriptor", 0, 13, std::nullopt},
        {"offset zero", 1, 0, std::nullopt},
        {"offset at the node's end", 2, 512, std::nullopt},
        {"offset of all ones", 3, 0xFFFF, std::nullopt},
    };
    for (const Case& c : cases) {
        NodeBytes node{};
        // Only slots 0 to 248 lie in the record area and are written; RecordOffset must refuse the
        // other record numbers without reading them.
        if (c.record < 249) base::StoreBe(node, RecordOffsetSlot(c.record), 2, c.stored);
        EXPECT_EQ(RecordOffset(node, c.record), c.offset) << c.what;
    }
}

TEST(ReadCatalogRecord, RefusesRecordsThatRunPastTheNode) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t keyLength;
        std::uint8_t nameLength;
        std::uint8_t type;
        bool read;
    };
    // The folder and file cases place the data so that 70 or 102 record bytes end exactly at byte
    // 512, and one byte later must fail. A thread only needs its type byte inside the node.
    const Case cases[] = {
        {"folder record that fits exactly", 512 - 70 - 8, 7, 0, 1, true},
        {"folder record one byte too long", 512 - 70 - 7, 7, 0, 1, false},
        {"file record that fits exactly", 512 - 102 - 8, 7, 0, 2, true},
        {"file record one byte too long", 512 - 102 - 7, 7, 0, 2, false},
        {"thread with its type byte last", 511 - 8, 7, 0, 3, true},
        {"name length byte past the node", 506, 7, 0, 1, false},
        {"name running past the node", 490, 30, 20, 3, false},
        {"key length sending the data past the node", 300, 0xFF, 0, 1, false},
    };
    for (const Case& c : cases) {
        NodeBytes node{};
        PutRecord(node, c.at, c.keyLength, c.nameLength, c.type);
        const std::optional<HfsCatalogRecord> record = ReadCatalogRecord(node, c.at);
        EXPECT_EQ(record.has_value(), c.read) << c.what;
        if (record) {
            EXPECT_EQ(record->type, c.type) << c.what;
        }
    }
}

TEST(ReadCatalogRecord, CutsOverlongNamesToWhatHfsAllows) {
    NodeBytes node{};
    // A name length of 200 would run past a 37-byte key. The name is cut to 31 characters, and the
    // data offset still follows the key length.
    PutRecord(node, 14, 0x25, 200, 2);
    const std::optional<HfsCatalogRecord> record = ReadCatalogRecord(node, 14);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "abcdefghijklmnopqrstuvwxyzabcde");
    EXPECT_EQ(record->parentId, 2u);
    EXPECT_EQ(record->dataOffset, 14u + 0x26);
}

}  // namespace
}  // namespace duvo::disk_formats
