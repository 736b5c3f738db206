/*
 * Checks the bytes of the 12-byte UFI command blocks and of the format parameter list built by the
 * command helpers. It also checks how the two answer parsers read a capacity list and sense data,
 * including answers cut short.
 */
#include "platform/floppy/ufi_command.h"

#include <gtest/gtest.h>

#include <vector>

namespace duvo::floppy {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies a fixed-size array into a vector so EXPECT_EQ can compare it with a brace list.
template <std::size_t N>
Bytes Of(const std::array<std::uint8_t, N>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(UfiCommand, FormatUnitOfOneTrack) {
    // The cylinder goes in byte 2. Byte 8 holds 0x0C, the 12 bytes of the list that
    // FormatUnitParameters builds.
    EXPECT_EQ(Of(FormatUnitCommand(0)), (Bytes{0x04, 0x17, 0, 0, 0, 0, 0, 0, 0x0C, 0, 0, 0}));
    EXPECT_EQ(Of(FormatUnitCommand(79)), (Bytes{0x04, 0x17, 79, 0, 0, 0, 0, 0, 0x0C, 0, 0, 0}));
}

TEST(UfiCommand, FormatUnitParametersNameTheSideAndCapacity) {
    struct Case {
        const char* what;
        std::uint8_t head;
        FormatCapacity capacity;
        Bytes list;
    };
    // Byte 1 is 0xB0 plus the head. Bytes 4 to 7 hold the block count big-endian (2880 is 0x0B40,
    // 1440 is 0x05A0, 1232 is 0x04D0), and the last three hold the block length: 512 is 0x0200,
    // 1024 is 0x0400.
    const Case cases[] = {
        {"1.44 meg, side 0",
         0,
         {2880, 512},
         {0x00, 0xB0, 0x00, 0x08, 0x00, 0x00, 0x0B, 0x40, 0x00, 0x00, 0x02, 0x00}},
        {"1.44 meg, side 1",
         1,
         {2880, 512},
         {0x00, 0xB1, 0x00, 0x08, 0x00, 0x00, 0x0B, 0x40, 0x00, 0x00, 0x02, 0x00}},
        {"720 k", 0, {1440, 512}, {0x00, 0xB0, 0x00, 0x08, 0x00, 0x00, 0x05, 0xA0, 0x00, 0x00, 0x02, 0x00}},
        {"1.2 meg of 1024-byte sectors",
         1,
         {1232, 1024},
         {0x00, 0xB1, 0x00, 0x08, 0x00, 0x00, 0x04, 0xD0, 0x00, 0x00, 0x04, 0x00}},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(FormatUnitParameters(c.head, c.capacity)), c.list) << c.what;
}

TEST(UfiCommand, ReadFormatCapacitiesAndItsAnswer) {
    EXPECT_EQ(Of(ReadFormatCapacitiesCommand(0xFC)), (Bytes{0x23, 0, 0, 0, 0, 0, 0, 0x00, 0xFC, 0, 0, 0}));
    // The current capacity, then the two a typical drive can format.
    const Bytes answer{0,    0,    0,    24,                            //
                       0x00, 0x00, 0x0B, 0x40, 0x02, 0x00, 0x02, 0x00,  //
                       0x00, 0x00, 0x0B, 0x40, 0x00, 0x00, 0x02, 0x00,  //
                       0x00, 0x00, 0x05, 0xA0, 0x00, 0x00, 0x02, 0x00};
    // Byte 3 of the header gives 24, that is three 8-byte descriptors. Each one gives a big-endian
    // block count in its first four bytes and the length in its last three; the byte between them
    // does not change the result.
    EXPECT_EQ(ParseFormatCapacities(answer),
              (std::vector<FormatCapacity>{{2880, 512}, {2880, 512}, {1440, 512}}));
    // A list longer than what arrived is read as far as it goes, never further.
    Bytes cut = answer;
    // 17 bytes hold the 4-byte header and one whole descriptor, which ends at 12. The second
    // descriptor would need 20 bytes, so only one comes back.
    cut.resize(17);
    EXPECT_EQ(ParseFormatCapacities(cut), (std::vector<FormatCapacity>{{2880, 512}}));
    // Two bytes do not even hold the header, so the list is empty.
    EXPECT_TRUE(ParseFormatCapacities(Bytes{0, 0}).empty());
}

TEST(UfiCommand, SenseDataSaysWhatWentWrong) {
    Bytes answer(18, 0);
    answer[0] = 0x70;
    answer[2] = 0x07;
    answer[12] = 0x27;
    // Fixed-format sense (0x70) keeps the key in byte 2 and the code in byte 12. The descriptor
    // format (0x72) below keeps them in bytes 1 and 2.
    const UfiSense sense = ParseSense(answer);
    EXPECT_EQ(sense.key, 0x07);
    EXPECT_EQ(sense.code, 0x27);
    EXPECT_EQ(ParseSense(Bytes{0x70, 0, 7}).key, 0) << "cut short: nothing is read past the end";
    const UfiSense descriptor = ParseSense(Bytes{0x72, 0x02, 0x3A, 0x00, 0, 0, 0, 0});
    EXPECT_EQ(descriptor.key, 0x02);
    EXPECT_EQ(descriptor.code, 0x3A);
}

}  // namespace
}  // namespace duvo::floppy
