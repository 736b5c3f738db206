/*
 * Builds and orders the DOS browser's text. A file becomes a separator-delimited record, a record
 * becomes a padded display line, and a line becomes a sort-list entry prefixed by its key.
 * DisplayOrder then puts the directory names in front of the sorted lines. Every ordering here
 * goes through ListLess, and AddSorted keeps lists in that order as they grow.
 */
#include "browse/directory_lines.h"

#include <algorithm>
#include <cstdio>

#include "disk_formats/hfs_month_abbreviations.h"

namespace duvo::browse {

namespace {

constexpr std::size_t kNameField = 9;
constexpr std::size_t kExtensionField = 5;
constexpr std::size_t kSizeField = 8;
constexpr std::size_t kDateField = 30;
constexpr std::size_t kLineLimit = 80;

// The place of a character in the sorted lists' order.
int Rank(char c) {
    // Ranking the separator at -1 puts it below every byte, so "AB" plus separator sorts before
    // "ABC".
    if (c == kSeparator) return -1;
    const auto byte = static_cast<unsigned char>(c);
    // Only a to z are folded to capitals; other bytes rank by their unsigned value, so high
    // characters sort after letters.
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
}

std::string Padded(std::string text, std::size_t width) {
    // Only pads: text already longer than `width` is kept whole.
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

}  // namespace

bool ListLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Rank(x) < Rank(y); });
}

void AddSorted(std::vector<std::string>& lines, std::string line) {
    // upper_bound puts a new line after any equal ones, so equal lines keep their arrival order.
    const auto place = std::upper_bound(lines.begin(), lines.end(), line,
                                        [](const std::string& a, const std::string& b) { return ListLess(a, b); });
    lines.insert(place, std::move(line));
}

std::vector<std::string> CutFields(std::string_view text, std::initializer_list<std::size_t> limits) {
    std::vector<std::string> fields;
    for (std::size_t limit : limits) {
        // With no separator left, find gives npos and the rest of the text becomes the field.
        const std::size_t end = std::min(text.find(kSeparator), text.size());
        fields.emplace_back(text.substr(0, std::min(end, limit)));
        // This skips the separator as well. Once the text is used up, each later field comes out
        // empty.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return fields;
}

std::string DosDateText(dos::DosTimestamp stamp) {
    // Packed DOS date bits: day 0 to 4, month 5 to 8, year 9 to 15 counted from 1980. For example,
    // 0x2425 gives 1998-Jan-05.
    const int month = stamp.date >> 5 & 0x0F;
    char text[32];
    std::snprintf(text, sizeof text, " %.4d-%s-%.2d  %.2d:%.2d", 1980 + (stamp.date >> 9), 
                  disk_formats::MonthAbbreviation(month >= 1 && month <= 11 ? month : 12), stamp.date & 0x1F,
                  stamp.time >> 11, stamp.time >> 5 & 0x3F);
    return text;
}

std::string DosFileRecord(std::string_view fileName, std::uint32_t size, dos::DosTimestamp stamp) {
    const std::size_t dot = fileName.find('.');
    const std::string_view name = fileName.substr(0, dot);
    // The extension keeps its dot. Both "README" and "A." end up with the ". " placeholder, since
    // neither extension is longer than 1.
    const std::string_view extension = dot == std::string_view::npos ? "" : fileName.substr(dot);
    char sizeText[16];
    // The size is right-aligned in 8 columns, and a value wider than that widens the field.
    std::snprintf(sizeText, sizeof sizeText, "%8lu", static_cast<unsigned long>(size));
    const std::string separator(1, kSeparator);
    return std::string(name) + separator + (extension.size() > 1 ? std::string(extension) : ". ") + separator +
           sizeText + separator + DosDateText(stamp) + separator;
}

std::string DirectoryLine(std::string_view record) {
    const std::vector<std::string> f = CutFields(record, {kNameField, kExtensionField, kSizeField, kDateField});
    // "CONFIG" with ".SYS" becomes "CONFIG  .SYS " followed by the size and the date. The pads
    // lengthen fields but never cut them.
    return Padded(f[0], 8) + Padded(f[1], 5) + Padded(f[2], 8) + f[3];
}

std::string DosSortEntry(std::string_view record, int mode) {
    const std::vector<std::string> f = CutFields(record, {kNameField, kExtensionField, kSizeField, kDateField});
    // Any mode other than the three named ones sorts by name.
    const std::string& key = mode == kSortByExtension ? f[1]
                             : mode == kSortBySize    ? f[2]
                             : mode == kSortByDate    ? f[3]
                                                      : f[0];
    // The key leads, so sorting whole entries sorts by key; equal keys fall back to comparing the
    // lines themselves.
    return key + kSeparator + DirectoryLine(record) + kSeparator;
}

std::string SortedLine(std::string_view entry) {
    // A limit of 0 drops the key field, and the line is then cut to 80 characters.
    return CutFields(entry, {0, kLineLimit})[1];
}

std::vector<std::string> DisplayOrder(const std::vector<std::string>& leading,
                                      const std::vector<std::string>& sortList, bool reverse) {
    std::vector<std::string> shown = leading;
    for (const std::string& entry : sortList) {
        const std::string line = SortedLine(entry);
        if (reverse) {
            // Inserting each line just after the leading entries reverses the sorted part: a, b, c
            // come out as c, b, a, with the leading entries still on top.
            shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(leading.size()), line);
        } else {
            shown.push_back(line);
        }
    }
    return shown;
}

}  // namespace duvo::browse
