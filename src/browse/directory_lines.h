#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/api/dos_timestamp.h"

namespace duvo::browse {

// Fields inside a record or a keyed line are separated by this character.
inline constexpr char kSeparator = '\xFE';

// The sort modes of the directory browsers: 0 Filename, 1 Extension (the Mac browser's "Type"),
// 2 File size, 3 File date.
inline constexpr int kSortByName = 0;
inline constexpr int kSortByExtension = 1;
inline constexpr int kSortBySize = 2;
inline constexpr int kSortByDate = 3;

// The sorted lists' order: without regard to case, a separator before any other character, so that a
// key sorts before the longer keys it begins.
bool ListLess(std::string_view a, std::string_view b);

// Keeps `lines` in ListLess order as `line` joins them.
void AddSorted(std::vector<std::string>& lines, std::string line);

// The fields of `text` cut at the separators; each field at most the length given (0: none taken).
std::vector<std::string> CutFields(std::string_view text, std::initializer_list<std::size_t> limits);

// " 1998-Jan-05  14:30": a DOS packed date and time as the DOS browser shows it. A month outside
// 1 to 11 reads "Dec".
std::string DosDateText(dos::DosTimestamp stamp);

// A file record of the DOS browser: name, extension with its dot (". " without one), size and date,
// each followed by the separator. `fileName` is "NAME.EXT" or "NAME".
std::string DosFileRecord(std::string_view fileName, std::uint32_t size, dos::DosTimestamp stamp);

// The DirectoryLine of a record: name to 8 columns, extension to 5, size (8) and date (19), and the
// sort list entry for it: key + separator + line + separator.
std::string DirectoryLine(std::string_view record);
std::string DosSortEntry(std::string_view record, int mode);

// The line between the first and second separator of a sort list entry, at most 80 characters.
std::string SortedLine(std::string_view entry);

// The display list: the leading entries as they are, then the sorted lines ascending, or descending
// with `reverse`.
std::vector<std::string> DisplayOrder(const std::vector<std::string>& leading,
                                      const std::vector<std::string>& sortList, bool reverse);

}  // namespace duvo::browse
