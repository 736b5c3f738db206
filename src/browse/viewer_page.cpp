/*
 * Lays out the file viewer's pages and works out where its moves go. PageColumns turns a 128-byte
 * page into offset, byte and character columns of 8 bytes per line. TextLineStart and LaidOutText
 * both rely on DisplayedLineLength, so line counting and the wrapped text agree. MovedOffset maps
 * each ViewMove to a new offset bounded by the file size.
 */
#include "browse/viewer_page.h"

#include <cstdio>

#include "platform/kernel/ansi_to_oem.h"

namespace duvo::browse {

namespace {

// 16 lines of 8 bytes: 128 / 8.
constexpr std::uint32_t kLines = kViewPage / kViewLine;
constexpr int kThumbRange = 1000;

}  // namespace

int ViewMode(int displayMode) {
    const int mode = displayMode & 0x0F;
    // A stored byte of 0x12 gives Decimal, 2; 0x13 has low bits 3, names no mode and shows Hex.
    return mode == kViewDecimal || mode == kViewText ? mode : kViewHex;
}

ViewColumns PageColumns(std::span<const std::uint8_t> bytes, std::uint32_t offset, bool decimal, bool ibm) {
    ViewColumns columns;
    for (std::uint32_t line = 0; line < kLines; ++line) {
        const std::uint32_t first = line * kViewLine;
        // Lines past the bytes read get only their line breaks, so all three columns keep 16
        // lines.
        if (first < bytes.size()) {
            char text[16];
            std::snprintf(text, sizeof text, decimal ? "%8lu" : "%6lx",
                          static_cast<unsigned long>(offset + first));
            columns.offsets += text;
            for (std::uint32_t i = first; i < first + kViewLine; ++i) {
                // A short last line is padded with four blanks per missing byte, the width of
                // either number format, so the columns stay aligned.
                if (i >= bytes.size()) {
                    columns.binary += "    ";
                    columns.characters += ' ';
                    continue;
                }
                std::snprintf(text, sizeof text, decimal ? "%.3u " : "%.2x  ", static_cast<unsigned>(bytes[i]));
                columns.binary += text;
                const std::uint8_t shown = ibm ? kernel::AnsiToOem(bytes[i]) : bytes[i];
                // Bytes below 32 show as '.', tested on the raw byte before any IBM translation.
                columns.characters += bytes[i] < 32 ? '.' : static_cast<char>(shown);
            }
        }
        columns.offsets += '\n';
        columns.binary += '\n';
        columns.characters += '\n';
    }
    return columns;
}

namespace {

// The length of the displayed line that starts at `start`, its line break included: up to a line
// feed when the characters before it (a carriage return not counted) fit the box, else the box's
// width.
std::size_t DisplayedLineLength(std::string_view text, std::size_t start) {
    const std::size_t feed = text.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    const std::size_t shown = end > start && text[end - 1] == '\r' ? end - 1 - start : end - start;
    // A line of 70 characters and a feed comes out as 64 characters, then the other 6 with the
    // feed.
    if (shown > kTextColumns) return kTextColumns;
    return feed == std::string_view::npos ? text.size() - start : feed + 1 - start;
}

}  // namespace

int TextLineStart(std::string_view text, int line) {
    std::size_t start = 0;
    for (int shown = 0; shown < line; ++shown) {
        start += DisplayedLineLength(text, start);
        // Reaching the end of the text before line `line` means the text has fewer displayed
        // lines.
        if (start >= text.size()) return -1;
    }
    return static_cast<int>(start);
}

std::string LaidOutText(std::string_view text) {
    std::string laidOut;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t length = DisplayedLineLength(text, start);
        laidOut += text.substr(start, length);
        // A break is added only where a line wrapped, never after the last piece of the text.
        if (laidOut.back() != '\n' && start + length < text.size()) laidOut += '\n';
        start += length;
    }
    return laidOut;
}

std::uint32_t MovedOffset(ViewMove move, std::uint32_t offset, std::uint32_t size, int lineStart, int thumb) {
    switch (move) {
        case ViewMove::kStart:
            return 0;
        case ViewMove::kPageUp:
            return offset < kViewPage ? 0 : offset - kViewPage;
        case ViewMove::kPageDown:
            // A page that would start beyond the size goes back to offset 0.
            return offset + kViewPage > size ? 0 : offset + kViewPage;
        case ViewMove::kTextPageDown: {
            // The next text page begins with the fifteenth line shown; a page with fewer lines stays.
            const std::uint32_t next = offset + static_cast<std::uint32_t>(lineStart > 0 ? lineStart : 0);
            return next > size ? 0 : next;
        }
        case ViewMove::kEnd:
            // The last page starts on a line boundary: size 300 gives (300 - 128) / 8 * 8 + 8 =
            // 176.
            return size < kViewPage ? 0 : (size - kViewPage) / kViewLine * kViewLine + kViewLine;
        case ViewMove::kLineDown:
            if (size <= kViewPage - kViewLine) return 0;
            // A file of 120 bytes or less returns to 0; otherwise a step past size - 120 goes back
            // to 0.
            return offset + kViewLine > size - (kViewPage - kViewLine) ? 0 : offset + kViewLine;
        case ViewMove::kLineUp:
            return offset < kViewLine ? 0 : offset - kViewLine;
        case ViewMove::kThumb:
            // The thumb position out of 1000 scales the size in 64-bit arithmetic, then rounds
            // down to a line: thumb 500 of 1001 bytes gives 500, rounded to 496.
            return static_cast<std::uint32_t>(static_cast<std::uint64_t>(thumb) * size / kThumbRange) / kViewLine *
                   kViewLine;
    }
    return offset;
}

}  // namespace duvo::browse
