// The viewer's pages and moves, worked out without a dialog.
#include "browse/viewer_page.h"

#include <gtest/gtest.h>

namespace duvo::browse {
namespace {

TEST(ViewerPageTest, TextLinesEndAtTheirLineFeedOrWrapAtTheBoxWidth) {
    const std::string full(kTextColumns, 'x');
    const struct {
        std::string text;
        int line;
        int start;
    } cases[] = {
        {"ab\r\ncd\r\nef", 1, 4},
        {"ab\r\ncd\r\nef", 2, 8},
        {"ab\r\ncd\r\nef", 3, -1},               // three lines only
        {full + "\r\nnext", 1, 66},              // a full line and its break: no empty line between
        {full + "y\r\nnext", 1, 64},             // one character more wraps
        {full + "y\r\nnext", 2, 67},
        {"a\n\nb", 2, 3},                        // an empty line is a line
        {std::string(200, 'z'), 3, 192},         // one long line wraps three times
        {std::string(200, 'z'), 4, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TextLineStart(c.text, c.line), c.start) << c.text << " line " << c.line;
    // LaidOutText adds "\n" only at a wrap; a full line followed by its own line break gets none,
    // and 130 characters become 64, 64 and 2.
    EXPECT_EQ(LaidOutText(full + "y\r\nnext"), full + "\ny\r\nnext");
    EXPECT_EQ(LaidOutText(full + "\r\nnext"), full + "\r\nnext");
    EXPECT_EQ(LaidOutText(std::string(130, 'z')), std::string(64, 'z') + "\n" + std::string(64, 'z') + "\nzz");
}

// The expected offsets fit an 8-byte line and a 128-byte page: 872 + 8 = 880, 300 - 128 = 172, and
// kEnd shows the last 120 bytes, 15 lines, rounded down to a line, so sizes 1000 and 1001 both
// give 880. A move past the end goes back to 0. For kTextPageDown the next page starts at offset +
// lineStart (0 + 112), -1 stays put, and 2000 + 100 > 2048 goes to 0. For kThumb the values fit
// size × thumb / 1000 rounded down to 8: 500 gives 496, and 2949120 × 999 / 1000 = 2946171.1 gives
// 2946168.
TEST(ViewerPageTest, MovesGoWhereTheViewerSays) {
    const struct {
        ViewMove move;
        std::uint32_t offset;
        std::uint32_t size;
        int lineStart;
        int thumb;
        std::uint32_t moved;
        const char* why;
    } cases[] = {
        {ViewMove::kEnd, 0, 1000, 0, 0, 880, "the last 120 bytes"},
        {ViewMove::kEnd, 0, 1001, 0, 0, 880, "121 bytes: the final 15 lines and one byte"},
        {ViewMove::kLineDown, 872, 1000, 0, 0, 880, "a line down"},
        {ViewMove::kLineDown, 880, 1000, 0, 0, 0, "past the end wraps"},
        {ViewMove::kLineUp, 4, 1000, 0, 0, 0, "below a line: the start"},
        {ViewMove::kPageUp, 100, 1000, 0, 0, 0, "below a page: the start"},
        {ViewMove::kPageUp, 300, 1000, 0, 0, 172, "a page up"},
        {ViewMove::kPageDown, 800, 1000, 0, 0, 928, "a page down"},
        {ViewMove::kPageDown, 900, 1000, 0, 0, 0, "past the size: the start"},
        {ViewMove::kTextPageDown, 0, 2048, 112, 0, 112, "the fifteenth line starts the next page"},
        {ViewMove::kTextPageDown, 512, 2048, -1, 0, 512, "a page of fewer lines stays"},
        {ViewMove::kTextPageDown, 2000, 2048, 100, 0, 0, "past the size: the start"},
        {ViewMove::kThumb, 0, 1000, 0, 500, 496, "the thumb, to a whole line"},
        {ViewMove::kThumb, 0, 2949120, 0, 999, 2946168, "a 2.88 meg file near its end"},
        {ViewMove::kStart, 640, 1000, 0, 0, 0, "the start"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovedOffset(c.move, c.offset, c.size, c.lineStart, c.thumb), c.moved) << c.why;
}

// Only the three stored values shown pick a mode (0x11 hex, 0x02 decimal, 0x14 text); 0x13, 0x00
// and 0x1F fall back to hex.
TEST(ViewerPageTest, AStoredModeOfNoneOfTheThreeIsHex) {
    for (const auto& [stored, mode] : {std::pair{0x11, kViewHex}, std::pair{0x02, kViewDecimal},
                                       std::pair{0x14, kViewText}, std::pair{0x13, kViewHex},
                                       std::pair{0x00, kViewHex}, std::pair{0x1F, kViewHex}})
        EXPECT_EQ(ViewMode(stored), mode) << stored;
}

}  // namespace
}  // namespace duvo::browse
