/*
 * Checks the bounds of ByteReader. Has and Take are measured against the bytes left, and offset
 * and remaining are checked after each Take. A length that is too long, or that would overflow, is
 * refused, and the reader does not move.
 */
#include "platform/base/byte_reader.h"

#include <gtest/gtest.h>

#include <array>

namespace duvo::base {
namespace {

TEST(ByteReader, HandsOutRecordsInTurnUntilTheBytesEnd) {
    const std::array<std::uint8_t, 5> bytes = {1, 2, 3, 4, 5};
    ByteReader reader(bytes);
    EXPECT_TRUE(reader.Has(5));
    EXPECT_FALSE(reader.Has(6));

    const auto first = reader.Take(2);
    ASSERT_TRUE(first);
    EXPECT_EQ((std::array<std::uint8_t, 2>{(*first)[0], (*first)[1]}), (std::array<std::uint8_t, 2>{1, 2}));
    EXPECT_EQ(reader.offset(), 2u);
    EXPECT_EQ(reader.remaining(), 3u);

    // A record longer than what is left is refused, and the reader stays where it was.
    EXPECT_FALSE(reader.Take(4));
    EXPECT_EQ(reader.offset(), 2u);

    const auto rest = reader.Take(3);
    ASSERT_TRUE(rest);
    EXPECT_EQ((*rest)[2], 5);
    EXPECT_EQ(reader.remaining(), 0u);
    // A zero-length Take succeeds even at the end, because it needs no bytes.
    EXPECT_TRUE(reader.Take(0));
    EXPECT_FALSE(reader.Take(1));
}

TEST(ByteReader, AHugeClaimedLengthIsRefusedWithoutWrappingAround) {
    const std::array<std::uint8_t, 4> bytes{};
    ByteReader reader(bytes);
    ASSERT_TRUE(reader.Take(1));
    // With the offset at 1, a sum of offset and SIZE_MAX would wrap around to 0 in size_t. The
    // reader must still refuse this length and stay at offset 1.
    EXPECT_FALSE(reader.Has(SIZE_MAX));
    EXPECT_FALSE(reader.Take(SIZE_MAX));
    EXPECT_EQ(reader.offset(), 1u);
}

}  // namespace
}  // namespace duvo::base
