/*
 * Checks the bytes that TransferCommand and FormatCommand put in an FdcCommand, and the rate byte
 * DataRateOf gives for each drive and density. Only the first count bytes of a command are
 * compared.
 */
#include "platform/floppy/fdc_command.h"

#include <gtest/gtest.h>

#include <vector>

namespace duvo::floppy {
namespace {

// Copies only the used prefix, so the unused tail of the command's array never affects a
// comparison.
std::vector<std::uint8_t> BytesOf(const FdcCommand& command) {
    return {command.bytes.begin(), command.bytes.begin() + command.count};
}

TEST(FdcCommand, ReadWriteAndFormatAsTheControllerTakesThem) {
    // The second byte is the first number argument plus four times the second: 0 and 1 give 0x04,
    // and 1 and 0 give 0x01.
    EXPECT_EQ(BytesOf(TransferCommand(kFdcReadData, 0, 1, 79, 1, 5, 2, 18, 0x1B)),
              (std::vector<std::uint8_t>{0xE6, 0x04, 79, 1, 5, 2, 18, 0x1B, 0xFF}));
    EXPECT_EQ(BytesOf(TransferCommand(kFdcWriteData, 1, 0, 0, 0, 1, 3, 10, 0x2A)),
              (std::vector<std::uint8_t>{0xC5, 0x01, 0, 0, 1, 3, 10, 0x2A, 0xFF}));
    // The head number in the IDs need not be the head that reads.
    EXPECT_EQ(BytesOf(TransferCommand(kFdcReadData, 0, 0, 3, 1, 1, 2, 18, 0x1B))[3], 1);
    EXPECT_EQ(BytesOf(FormatCommand(0, 1, 2, 18, 0x6C, 0xF6)),
              (std::vector<std::uint8_t>{0x4D, 0x04, 2, 18, 0x6C, 0xF6}));
}

TEST(FdcCommand, TheDataRateOfEachDensityInEachDrive) {
    struct Case {
        DriveKind kind;
        Density density;
        std::uint8_t rate;
    };
    // Only the 1.2 meg drive gives double density its own rate, 0x01; every other double-density
    // pair here gives 0x02.
    const Case cases[] = {
        {DriveKind::k360, Density::Double, 0x02},  {DriveKind::k720, Density::Double, 0x02},
        {DriveKind::k1200, Density::Double, 0x01}, {DriveKind::k1200, Density::High, 0x00},
        {DriveKind::k1440, Density::Double, 0x02}, {DriveKind::k1440, Density::High, 0x00},
        {DriveKind::k2880, Density::Extra, 0x43},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataRateOf(c.kind, c.density), c.rate)
            << DriveKindCode(c.kind) << " " << static_cast<int>(c.density);
    }
}

}  // namespace
}  // namespace duvo::floppy
