#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace duvo::browse {

// The display mode byte (FileDisplayMode): the low four bits the mode, the high four the character set.
inline constexpr int kViewHex = 1;
inline constexpr int kViewDecimal = 2;
inline constexpr int kViewText = 4;
inline constexpr int kViewIbm = 0x10;  // the character set bits: 1 IBM, 0 ANSI
inline constexpr std::uint32_t kViewPage = 128;
inline constexpr std::uint32_t kViewLine = 8;
inline constexpr std::uint32_t kTextPage = 1024;
inline constexpr std::size_t kTextColumns = 64;  // where the text box wraps a long line

// The mode of a stored display mode byte: one that names none of the three modes shows Hex.
int ViewMode(int displayMode);

// The three columns of a Hex or Decimal page of the bytes read at `offset`: 16 lines each.
struct ViewColumns {
    std::string offsets;
    std::string binary;
    std::string characters;
};
ViewColumns PageColumns(std::span<const std::uint8_t> bytes, std::uint32_t offset, bool decimal, bool ibm);

// The index in `text` at which displayed line `line` of the text box starts, or -1 when the text has
// fewer lines: a line ends after its line feed, or is wrapped after kTextColumns characters (a
// carriage return before the line feed takes no column).
int TextLineStart(std::string_view text, int line);
// The text as the box shows it: a line break where a long line wraps.
std::string LaidOutText(std::string_view text);

// The moves of the viewer, each to its new offset.
enum class ViewMove { kStart, kPageUp, kPageDown, kTextPageDown, kEnd, kLineDown, kLineUp, kThumb };
std::uint32_t MovedOffset(ViewMove move, std::uint32_t offset, std::uint32_t size, int lineStart = 0,
                          int thumb = 0);

}  // namespace duvo::browse
