/*
 * Checks that ParseDriveLetter accepts one letter in either case, with or without a single
 * trailing colon, and gives it back upper case, refusing all other text, and that DriveName adds
 * the colon back.
 */
#include "platform/drives/drive_letter.h"

#include <gtest/gtest.h>

namespace duvo::drives {
namespace {

TEST(DriveLetterTest, ReadsTheWaysUsersWriteALetter) {
    struct Case {
        const char* text;
        // A zero here means the text must be refused, so the output letter is not checked.
        char letter;  // 0: refused
    };
    const Case cases[] = {
        {"a:", 'A'}, {"A:", 'A'}, {"A", 'A'}, {"z", 'Z'},    // accepted
        {"", 0},     {":", 0},    {"AB", 0},  {"A::", 0},    // not one letter
        {"1:", 0},   {"[:", 0},   {"A;", 0},  {"\xc3:", 0},  // not a letter
    };
    for (const Case& c : cases) {
        char letter = 0;
        EXPECT_EQ(ParseDriveLetter(c.text, letter), c.letter != 0) << c.text;
        if (c.letter) {
            EXPECT_EQ(letter, c.letter) << c.text;
        }
    }
    EXPECT_EQ(DriveName('Q'), "Q:");
}

}  // namespace
}  // namespace duvo::drives
