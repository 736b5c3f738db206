/*
 * Checks that ByteWriter grows an existing vector. Add returns a writable, zero-filled span placed
 * after the earlier contents, and Append copies bytes after that. size counts every byte,
 * including the one that was there before.
 */
#include "platform/base/byte_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace duvo::base {
namespace {

TEST(ByteWriter, AddsZeroedRecordsAndAppendsBytesAtTheEnd) {
    std::vector<std::uint8_t> out = {9};
    ByteWriter writer(out);
    const std::span<std::uint8_t> record = writer.Add(3);
    EXPECT_EQ(record.size(), 3u);
    record[1] = 7;
    const std::array<std::uint8_t, 2> data = {5, 6};
    writer.Append(data);
    EXPECT_EQ(writer.size(), 6u);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{9, 0, 7, 0, 5, 6}));
}

}  // namespace
}  // namespace duvo::base
