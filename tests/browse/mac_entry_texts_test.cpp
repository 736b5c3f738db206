// The Mac browser's entry texts and their order, built from catalog records.
#include "browse/mac_entry_texts.h"

#include <gtest/gtest.h>

#include "browse/directory_lines.h"
#include "disk_formats/hfs_catalog_layout.h"

namespace duvo::browse {
namespace {

// Seconds since 1904 as the disk holds them.
disk_formats::HfsDiskDate DiskDate(std::uint32_t seconds) {
    // Packs the count big-endian, most significant byte first, e.g. 0x12345678 gives {0x12, 0x34,
    // 0x56, 0x78}.
    return {static_cast<std::uint8_t>(seconds >> 24), static_cast<std::uint8_t>(seconds >> 16),
            static_cast<std::uint8_t>(seconds >> 8), static_cast<std::uint8_t>(seconds)};
}

// A file record in the root folder; both fork lengths are given separately, and the entry below
// shows their sum.
disk_formats::HfsCatalogRecord File(std::string name, std::uint32_t data, std::uint32_t resource,
                                    std::uint32_t seconds) {
    disk_formats::HfsCatalogRecord record;
    record.parentId = disk_formats::kRootFolderId;
    record.name = std::move(name);
    record.type = disk_formats::kFileRecord;
    record.dataLength = data;
    record.resourceLength = resource;
    record.modified = DiskDate(seconds);
    return record;
}

// A folder record whose folderId becomes the number after the separator in its entry, and so the
// folder a click would open.
disk_formats::HfsCatalogRecord Folder(std::string name, std::uint32_t id, std::uint16_t valence) {
    disk_formats::HfsCatalogRecord record;
    record.name = std::move(name);
    record.type = disk_formats::kFolderRecord;
    record.folderId = id;
    record.valence = valence;
    return record;
}

constexpr std::uint32_t kYear1995 = 2871763200u;  // 1995-01-01 00:00
constexpr std::uint32_t kYear2000 = 3029529600u;  // 2000-01-01 00:00
constexpr std::uint32_t kDay = 86400;

TEST(MacEntryTextsTest, EntriesShowNameSizeOfBothForksDateAndFolderTexts) {
    const std::string sep(1, kSeparator);
    // Day 64 after January 1 is March 6 (31 January days plus 28 February days reach March 1, then
    // 5 more), and 11 × 3600 + 7 × 60 gives 11:07. The name is padded to 24 columns, and the size
    // 0 + 321 is right-aligned in 8 columns with a trailing space.
    EXPECT_EQ(MacFileEntry(File("Desktop", 0, 321, kYear1995 + 64 * kDay + 11 * 3600 + 7 * 60)),
              "Desktop                 " + sep + "     321 " + sep + "95-Mar-06 11:07" + sep);
    // The size shown is data plus resource fork, 1000 + 24 = 1024; substr(24, 10) starts right
    // after the 24-column name field.
    EXPECT_EQ(MacFileEntry(File("Two forks", 1000, 24, kYear2000)).substr(24, 10), sep + "    1024 ");
    // The root folder gets its own wording, and its id prints after the separator like any
    // folder's id.
    EXPECT_EQ(MacFolderEntry(Folder("untitled", disk_formats::kRootFolderId, 1)),
              "untitled                (Root folder with 1 files) " + sep + "2");
    EXPECT_EQ(MacFolderEntry(Folder("Work", 17, 3)), "Work                    (Folder with 3 files) " + sep + "17");
    // The parent entry has no name column, and its target is whatever id is passed, here 1.
    EXPECT_EQ(MacParentEntry(1), " (.. back to parent folder ..) " + sep + "1");
    // Names of 24 characters or more are cut to 20 and "..."; shorter ones are whole.
    EXPECT_EQ(MacNameField(std::string(31, 'N')), std::string(20, 'N') + "... ");
    // 24 characters is the first length that is cut: 20 kept plus "..." and a space, while 23 fit
    // whole plus a space.
    EXPECT_EQ(MacNameField(std::string(24, 'N')), std::string(20, 'N') + "... ");
    EXPECT_EQ(MacNameField(std::string(23, 'N')), std::string(23, 'N') + " ");
    // MacFolderLine keeps the shown text before the separator, and MacFolderTarget reads the
    // number after it, for a folder and for the parent entry alike.
    EXPECT_EQ(MacFolderLine(MacFolderEntry(Folder("Work", 17, 3))), "Work                    (Folder with 3 files) ");
    EXPECT_EQ(MacFolderTarget(MacFolderEntry(Folder("Work", 17, 3))), 17u);
    EXPECT_EQ(MacFolderTarget(MacParentEntry(1)), 1u);
}

// Each file goes into one sorted list under the key of the case's mode, and the order that comes
// out is compared by name.
TEST(MacEntryTextsTest, FilesSortByNameSizeOrDateTextAndTypeSortsByName) {
    const std::vector<std::string> files = {
        MacFileEntry(File("beta", 20, 0, kYear2000)),           // 0-Jan-01
        MacFileEntry(File("Alpha", 300, 0, kYear1995)),         // 95-Jan-01
        MacFileEntry(File("gamma", 5, 0, kYear1995 + 40 * kDay)),  // 95-Feb-10
    };
    const struct {
        int mode;
        std::vector<std::string> order;
    } cases[] = {
        {kSortByName, {"Alpha", "beta", "gamma"}},
        {kSortByExtension, {"Alpha", "beta", "gamma"}},
        {kSortBySize, {"gamma", "beta", "Alpha"}},
        // As text: the year "0" before "95", then "Feb" before "Jan".
        {kSortByDate, {"beta", "gamma", "Alpha"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> sortList;
        // The names start each entry and hold no spaces, so the text up to the first space is the
        // name.
        for (const std::string& file : files) AddSorted(sortList, MacSortEntry(file, c.mode));
        std::vector<std::string> names;
        // DisplayOrder is given an empty first list and the sort list, and the names are read from
        // each line it returns.
        for (const std::string& line : DisplayOrder({}, sortList, false)) names.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(names, c.order) << c.mode;
    }
}

}  // namespace
}  // namespace duvo::browse
