/*
 * Checks that big-endian values from disk load into host-order integers, and that WriteBigEndian
 * stores a value's low bytes, most significant first, without touching neighbouring bytes.
 */
#include "disk_formats/hfs_byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace duvo::disk_formats {
namespace {

TEST(HfsByteOrder, ValuesLoadedFromDiskBytesComeOutInHostOrder) {
    const std::array<std::uint8_t, 4> disk = {0xAB, 0x80, 0x9D, 0x54};
    std::uint16_t raw16 = 0;
    std::uint32_t raw32 = 0;
    // Copying the raw bytes keeps them in memory order, so the conversion must give the same
    // number on any host.
    std::memcpy(&raw16, disk.data(), sizeof raw16);
    std::memcpy(&raw32, disk.data(), sizeof raw32);
    EXPECT_EQ(FromBigEndian16(raw16), 0xAB80);
    EXPECT_EQ(FromBigEndian32(raw32), 0xAB809D54u);
    EXPECT_EQ(ReadBigEndian16(disk, 2), 0x9D54);
    EXPECT_EQ(ReadBigEndian32(disk, 0), 0xAB809D54u);
}

TEST(HfsByteOrder, WritesTheLowBytesMostSignificantFirst) {
    struct Case {
        std::size_t size;
        std::uint32_t value;
        std::array<std::uint8_t, 6> bytes;
    };
    const Case cases[] = {
        {1, 0x04, {0, 0x04, 0, 0, 0, 0}},
        {2, 0x0A4A, {0, 0x0A, 0x4A, 0, 0, 0}},
        {3, 0x123456, {0, 0x12, 0x34, 0x56, 0, 0}},  // a resource's data offset
        {4, 0x000029D0, {0, 0x00, 0x00, 0x29, 0xD0, 0}},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 6> bytes{};
        // Writing at offset 1 leaves byte 0 and the bytes after the field at zero, so any stray
        // write shows in the array.
        WriteBigEndian(bytes, 1, c.size, c.value);
        EXPECT_EQ(bytes, c.bytes) << "size " << c.size;
    }
}

}  // namespace
}  // namespace duvo::disk_formats
