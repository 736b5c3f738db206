/*
 * Builds the text entries of the Mac listing (a fixed-width name field followed by fields set
 * apart by kSeparator) and cuts them apart again with CutFields for display lines, sort keys and
 * the folder ids that double clicks follow.
 */
#include "browse/mac_entry_texts.h"

#include <cstdio>
#include <cstdlib>

#include "browse/directory_lines.h"
#include "disk_formats/hfs_date.h"
#include "disk_formats/hfs_month_abbreviations.h"

namespace duvo::browse {

namespace {

constexpr std::size_t kNameField = 24;
constexpr std::size_t kLongName = 24;    // a name this long or longer is cut
constexpr std::size_t kNameKept = 20;
constexpr std::size_t kFolderLine = 60;
constexpr std::size_t kIdField = 8;

}  // namespace

std::string MacNameField(const std::string& name) {
    // A 30-character name becomes its first 20 characters plus "...", 23 in all; a 23-character
    // name is kept whole; both are padded to 24.
    std::string field = name.size() < kLongName ? name : name.substr(0, kNameKept) + "...";
    field.resize(kNameField, ' ');
    return field;
}

std::string MacFolderEntry(const disk_formats::HfsCatalogRecord& record) {
    char text[64];
    std::snprintf(text, sizeof text,
                  record.folderId == disk_formats::kRootFolderId ? "(Root folder with %d files) %c%lu" : "(Folder with %d files) %c%lu",
                  static_cast<int>(record.valence), kSeparator, static_cast<unsigned long>(record.folderId));
    return MacNameField(record.name) + text;
}

std::string MacFileEntry(const disk_formats::HfsCatalogRecord& record) {
    const disk_formats::HfsCalendarDate date = disk_formats::HfsDateToCalendar(record.modified);
    char text[64];
    // The size shown is the data fork and resource fork lengths added together.
    std::snprintf(text, sizeof text, "%c%8lu %c%d-%s-%.2d %.2d:%.2d%c", kSeparator,
                  static_cast<unsigned long>(record.dataLength + record.resourceLength), kSeparator, date.year,
                  disk_formats::MonthAbbreviation(date.month), date.day, date.hour, date.minute, kSeparator);
    return MacNameField(record.name) + text;
}

std::string MacParentEntry(std::uint32_t parent) {
    return kMacParentText + std::string(1, kSeparator) + std::to_string(parent);
}

std::string MacFolderLine(std::string_view entry) {
    return CutFields(entry, {kFolderLine})[0];
}

std::uint32_t MacFolderTarget(std::string_view entry) {
    const std::string id = CutFields(entry, {0, kIdField})[1];
    // Read as base 10; strtoul gives 0 when the field holds no digits.
    return static_cast<std::uint32_t>(std::strtoul(id.c_str(), nullptr, 10));
}

std::string MacSortEntry(std::string_view entry, int mode) {
    // The name, size and date fields are cut at widths 23, 9 and 30.
    const std::vector<std::string> f = CutFields(entry, {23, 9, 30});
    const std::string line = f[0] + f[1] + f[2];
    const std::string& key = mode == kSortBySize ? f[1] : mode == kSortByDate ? f[2] : f[0];
    // The key leads the entry, so sorting the entries as strings orders them by name, size or
    // date.
    return key + kSeparator + line + kSeparator;
}

}  // namespace duvo::browse
