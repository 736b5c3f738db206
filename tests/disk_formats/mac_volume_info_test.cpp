/*
 * Checks that ReadMacVolumeInfo keeps the sector's master directory block bytes as read and takes
 * two numbers from them: the first allocation block sector and the start block of the catalog's
 * first extent. It also checks that the HFS signature is reported only when it is stored, and that
 * a span shorter than the fields it reads gives no result.
 */
#include "disk_formats/mac_volume_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/byte_order.h"

namespace duvo::disk_formats {
namespace {

TEST(ReadMacVolumeInfo, KeepsTheMdbAsReadAndTakesTwoNumbersFromIt) {
    // A sector of 0xF6 filler still parses, but it does not carry the signature.
    std::vector<std::uint8_t> sector(512, 0xF6);
    const std::optional<MacVolumeInfo> unformatted = ReadMacVolumeInfo(sector);
    ASSERT_TRUE(unformatted);
    EXPECT_FALSE(HasHfsSignature(*unformatted));

    base::StoreBe(sector, kDrSigWord, 2, 0x4244);
    base::StoreBe(sector, kDrAlBlSt, 2, 0x1234);
    // The extent record's first word is its start block (0x0055) and its second word is the block
    // count (0x0010). Only the start block is expected back.
    base::StoreBe(sector, kDrCTExtRec, 4, 0x00550010);  // the first extent: blocks 85-100
    const std::optional<MacVolumeInfo> volume = ReadMacVolumeInfo(sector);
    ASSERT_TRUE(volume);
    EXPECT_TRUE(HasHfsSignature(*volume));
    EXPECT_EQ(volume->firstBlockSector, 0x1234);
    EXPECT_EQ(volume->catalogStartBlock, 0x0055);
    EXPECT_TRUE(std::equal(volume->mdb.begin(), volume->mdb.end(), sector.begin()));

    // A span one byte shorter than kMdbFieldBytes yields no volume info.
    EXPECT_EQ(ReadMacVolumeInfo(std::span(sector).first(kMdbFieldBytes - 1)), std::nullopt);
}

}  // namespace
}  // namespace duvo::disk_formats
