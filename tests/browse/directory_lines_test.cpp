// The lines the directory browsers show and the order they sort in.
#include "browse/directory_lines.h"

#include <gtest/gtest.h>

namespace duvo::browse {
namespace {

// Short name for the separator that ends each field of a record or sort entry.
constexpr char kSep = kSeparator;

TEST(DirectoryLinesTest, APackedDateReadsAsTheBrowserShowsItAndAnInvalidMonthReadsDec) {
    const struct {
        int month;
        const char* shown;
    } cases[] = {{1, " 1998-Jan-05  14:30"}, {11, " 1998-Nov-05  14:30"}, {12, " 1998-Dec-05  14:30"},
                 {13, " 1998-Dec-05  14:30"}, {0, " 1998-Dec-05  14:30"},  {15, " 1998-Dec-05  14:30"}};
    for (const auto& c : cases) {
        // PackDosTimestamp takes the month as given, so the out-of-range months reach DosDateText.
        const dos::DosTimestamp stamp = dos::PackDosTimestamp(1998, c.month, 5, 14, 30, 0);
        EXPECT_EQ(DosDateText(stamp), c.shown) << c.month;
    }
}

TEST(DirectoryLinesTest, AFileRecordMakesTheDirectoryLineOfFourColumns) {
    const dos::DosTimestamp stamp = dos::PackDosTimestamp(1998, 1, 5, 14, 30, 0);
    const std::string record = DosFileRecord("README.TXT", 1234, stamp);
    // A record holds the name, the extension with its dot, the size right-aligned in eight places
    // and the date text, each followed by the separator.
    EXPECT_EQ(record, std::string("README") + kSep + ".TXT" + kSep + "    1234" + kSep + " 1998-Jan-05  14:30" + kSep);
    // DirectoryLine pads the name to eight places so the dots line up: "README" becomes "README
    // .TXT".
    EXPECT_EQ(DirectoryLine(record), "README  .TXT     1234 1998-Jan-05  14:30");
    // Without an extension the dot stays and the extension is blank: "MAKEFILE.   " followed by
    // the size 7 right-aligned.
    EXPECT_EQ(DirectoryLine(DosFileRecord("MAKEFILE", 7, stamp)), "MAKEFILE.           7 1998-Jan-05  14:30");
}

TEST(DirectoryLinesTest, SortEntriesOrderByTheirKeyThenByTheLine) {
    const dos::DosTimestamp early = dos::PackDosTimestamp(1990, 4, 1, 0, 0, 0);
    // Date sort compares the date text, so 1990-Feb sorts after 1990-Apr although it is earlier.
    const dos::DosTimestamp late = dos::PackDosTimestamp(1990, 2, 1, 0, 0, 0);  // "Feb" sorts after "Apr"
    const std::vector<std::string> records = {DosFileRecord("B.TXT", 100, early), DosFileRecord("A.DOC", 20, late),
                                              DosFileRecord("A.TXT", 3, early), DosFileRecord("MAKEFILE", 9, late),
                                              DosFileRecord("AB.TXT", 1000, early)};
    const struct {
        int mode;
        std::vector<std::string> names;  // the first column of each line, ascending
    } cases[] = {
        {kSortByName, {"A       .DOC", "A       .TXT", "AB      .TXT", "B       .TXT", "MAKEFILE.   "}},
        {kSortByExtension, {"MAKEFILE.   ", "A       .DOC", "A       .TXT", "AB      .TXT", "B       .TXT"}},
        {kSortBySize, {"A       .TXT", "MAKEFILE.   ", "A       .DOC", "B       .TXT", "AB      .TXT"}},
        {kSortByDate, {"A       .TXT", "AB      .TXT", "B       .TXT", "A       .DOC", "MAKEFILE.   "}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> sortList;
        // AddSorted inserts each entry at its place, so sortList is ascending after every call.
        for (const std::string& record : records) AddSorted(sortList, DosSortEntry(record, c.mode));
        for (bool reverse : {false, true}) {
            // The directory lines come first in the order given and are never reversed; only the
            // file lines are.
            const std::vector<std::string> shown = DisplayOrder({"[..]", "[SUB]"}, sortList, reverse);
            ASSERT_EQ(shown.size(), 7u);
            EXPECT_EQ(shown[0], "[..]");
            EXPECT_EQ(shown[1], "[SUB]");
            for (std::size_t i = 0; i < c.names.size(); ++i) {
                // Reversed, the i-th ascending name sits at 6 − i, so the files fill indexes 2 to
                // 6 in the opposite order.
                const std::size_t at = reverse ? 6 - i : 2 + i;
                EXPECT_EQ(shown[at].substr(0, 12), c.names[i]) << "mode " << c.mode << " reverse " << reverse;
            }
        }
    }
}

TEST(DirectoryLinesTest, AKeySortsBeforeTheLongerKeysItBeginsWithoutRegardToCase) {
    // The key "ab" ends at the separator and begins "ABC" regardless of case, so the shorter key
    // sorts first.
    EXPECT_TRUE(ListLess(std::string("ab") + kSep + "z", "ABC"));
    EXPECT_FALSE(ListLess("ABC", std::string("ab") + kSep + "z"));
    // Keys that differ only in case compare equal, so neither is less.
    EXPECT_FALSE(ListLess("readme", "README"));
    EXPECT_FALSE(ListLess("README", "readme"));
}

TEST(DirectoryLinesTest, FieldsAreCutAtTheSeparatorsAndAtTheirLimits) {
    const std::string text = std::string("LONGNAME12") + kSep + ".TXT" + kSep + "tail";
    // Each field ends at the next separator or at its limit: "LONGNAME12" with limit 9 gives
    // "LONGNAME1".
    EXPECT_EQ(CutFields(text, {9, 5, 30}), (std::vector<std::string>{"LONGNAME1", ".TXT", "tail"}));
    // An empty text still yields one empty field per limit.
    EXPECT_EQ(CutFields("", {3, 3}), (std::vector<std::string>{"", ""}));
    // SortedLine drops the key up to the first separator and the trailing separator, leaving the
    // line itself.
    EXPECT_EQ(SortedLine(std::string("key") + kSep + "the line" + kSep), "the line");
}

}  // namespace
}  // namespace duvo::browse
