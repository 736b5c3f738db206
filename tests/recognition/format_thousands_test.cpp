/*
 * Checks FormatThousands against a table of counts up to the largest 32-bit value. Commas separate
 * groups of three digits, inner groups keep their leading zeros, and everything above the millions
 * stays as one group.
 */
#include "recognition/format_thousands.h"

#include <gtest/gtest.h>

namespace duvo::recognition {
namespace {

TEST(FormatThousands, GroupsOfThreeWithTheMillionsLeftWhole) {
    struct Case {
        std::uint32_t count;
        const char* text;
    };
    constexpr Case kCases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},  // inner groups keep their zeros
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1457664, "1,457,664"},  // a 1.44 meg disk's capacity
        {4294967295, "4294,967,295"},
    };
    for (const Case& c : kCases) EXPECT_EQ(FormatThousands(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace duvo::recognition
