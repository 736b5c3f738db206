/*
 * Checks the little-endian and big-endian load and store helpers on fixed arrays. Every call uses
 * a nonzero offset, so each case also shows that the offset is honoured.
 */
#include "platform/base/byte_order.h"

#include <gtest/gtest.h>

#include <array>

namespace duvo::base {
namespace {

TEST(ByteOrder, LoadsTheSameBytesBothWays) {
    const std::array<std::uint8_t, 5> bytes = {0x00, 0xAB, 0x80, 0x9D, 0x54};
    // From offset 1 the little-endian 16-bit load takes 0xAB and then 0x80, giving 0x80AB. The
    // big-endian 32-bit load from the same offset reads the same four bytes with the opposite
    // significance.
    EXPECT_EQ(LoadLe16(bytes, 1), 0x80AB);
    EXPECT_EQ(LoadLe32(bytes, 1), 0x549D80ABu);
    EXPECT_EQ(LoadBe16(bytes, 3), 0x9D54);
    EXPECT_EQ(LoadBe32(bytes, 1), 0xAB809D54u);
}

TEST(ByteOrder, LittleEndianStoresPutTheLowByteFirstAndTouchNothingElse) {
    std::array<std::uint8_t, 8> bytes{};
    StoreLe16(bytes, 1, 0x1234);
    StoreLe32(bytes, 3, 0x89ABCDEF);
    // Bytes 0 and 7 stay zero, which shows the stores write exactly 2 and 4 bytes.
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0}));
    EXPECT_EQ(LoadLe16(bytes, 1), 0x1234);
    EXPECT_EQ(LoadLe32(bytes, 3), 0x89ABCDEFu);
}

TEST(ByteOrder, BigEndianStoresWriteTheLowBytesMostSignificantFirst) {
    struct Case {
        std::size_t size;
        std::uint32_t value;
        std::array<std::uint8_t, 6> bytes;
    };
    // StoreBe takes its width at run time. A size of 3 writes only the low three bytes of the
    // value, most significant first, and the rest of the six-byte array stays zero.
    const Case cases[] = {
        {1, 0x04, {0, 0x04, 0, 0, 0, 0}},
        {2, 0x0A4A, {0, 0x0A, 0x4A, 0, 0, 0}},
        {3, 0x123456, {0, 0x12, 0x34, 0x56, 0, 0}},  // a resource's data offset
        {4, 0x000029D0, {0, 0x00, 0x00, 0x29, 0xD0, 0}},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 6> bytes{};
        StoreBe(bytes, 1, c.size, c.value);
        EXPECT_EQ(bytes, c.bytes) << "size " << c.size;
    }
}

}  // namespace
}  // namespace duvo::base
