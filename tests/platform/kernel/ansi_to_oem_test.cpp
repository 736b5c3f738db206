// The ANSI to OEM conversion: each row is what the Windows (1252) and PC (437) code pages say of the
// character.
#include "platform/kernel/ansi_to_oem.h"

#include <gtest/gtest.h>

namespace duvo::kernel {
namespace {

TEST(AnsiToOemTest, EachCharacterBecomesItsPcByteOrItsPlainLetterOrAQuestionMark) {
    const struct {
        std::uint8_t ansi;
        std::uint8_t oem;
        const char* what;
    } cases[] = {
        {0x41, 0x41, "A: the lower half stays"},
        {0x0A, 0x0A, "line feed"},
        {0xE9, 0x82, "e acute"},
        {0xFC, 0x81, "u diaeresis"},
        {0xC7, 0x80, "C cedilla"},
        {0xA3, 0x9C, "pound sign"},
        {0xF1, 0xA4, "n tilde"},
        {0xDF, 0xE1, "sharp s"},
        {0xB0, 0xF8, "degree sign"},
        {0xBD, 0xAB, "one half"},
        {0xC0, 0x41, "A grave: the PC has none, so plain A"},
        {0x8A, 0x53, "S caron: plain S"},
        {0x80, 0x3F, "euro sign: no PC character"},
        {0xA9, 0x3F, "copyright sign: no PC character"},
    };
    for (const auto& c : cases) EXPECT_EQ(AnsiToOem(c.ansi), c.oem) << c.what;
    std::string text = "Caf\xE9 \xC0 la carte";
    AnsiToOem(text);
    EXPECT_EQ(text, "Caf\x82 A la carte");
}

}  // namespace
}  // namespace duvo::kernel
