// The "Disk Directory" on disks made by mtools, checked against what mdir and minfo report.
#include "browse/dos_directory_browser.h"

#include <gtest/gtest.h>

#include "app/recognise_disk.h"
#include "browse/browse_media.h"
#include "browse/browser_test.h"
#include "browse/directory_lines.h"
#include "browse/file_viewer.h"
#include "format/main_dialog.h"
#include "platform/dos/fat/mtools.h"
#include "platform/kernel/profile.h"
#include "recognition/format_thousands.h"
#include "support/program_fixture.h"

namespace duvo::browse {
namespace {

namespace dd = dos_directory;
namespace mtools = dos::fat::test;
using user::UserInput;

// The root holds five files and SUB; SUB holds INNER.TXT and DEEP, and DEEP holds LAST.BIN. The
// sizes and stamps come back in the size and date columns and in the viewer.
const std::vector<test::MediaFile> kFiles = {
    {"README.TXT", 1234, "1998-01-05 14:30"}, {"README.DOC", 10, "2001-07-20 09:05"},
    {"MAKEFILE", 300, "1995-03-06 11:07"},    {"BIG.DAT", 5000, "1985-11-30 08:00"},
    {"ODD.TXT", 77, "1999-06-15 12:00"},      {"SUB/INNER.TXT", 42, "2010-12-31 23:59"},
    {"SUB/DEEP/LAST.BIN", 1, "2020-02-29 00:01"},
};

class DosDirectoryBrowserTest : public test::BrowserTest {
  protected:
    // Drive A: holds the mtools disk; the program starts and recognises it as Analyze would.
    void SetUp() override {
        image = test::MakeDosImage(fixture.home.path(), "tools.img", "TOOLDISK", {"SUB", "SUB/DEEP"}, kFiles);
        ASSERT_FALSE(image.empty());
        // ODD.TXT gets month 13, so its line must show the month as Dec: 1999-Dec-15.
        ASSERT_TRUE(test::SetRootEntryMonth(image, "ODD     TXT", 13));
        ASSERT_TRUE(test::StartWithDisk(fixture, image, recognition::DiskKind::kDos));
    }

    user::Dialog& Open() { return OpenDosDirectory(state); }

    std::filesystem::path image;
    DosDirectoryState state{0, 'A'};
};

TEST_F(DosDirectoryBrowserTest, TheRootShowsWhatMdirAndMinfoReport) {
    Open();
    // mdir's listing of the root is the reference for counts, sizes and dates.
    const std::vector<mtools::ListedEntry> listed = mtools::MtoolsListing(image.string(), "");
    int files = 0;
    std::uint32_t used = 0;
    std::vector<std::string> expected = {"[SUB]"};
    for (const mtools::ListedEntry& entry : listed) {
        // Directories are skipped, so files and used are totals over the files alone.
        if (entry.directory) continue;
        ++files;
        used += entry.size;
    }
    EXPECT_EQ(dialog->Text(dd::kCapacity), "Disk is formatted as 1440 k bytes");
    EXPECT_EQ(dialog->Text(dd::kVolumeLine).find("Volume label is TOOLDISK"), 0u) << dialog->Text(dd::kVolumeLine);
    EXPECT_EQ(dialog->Text(dd::kCounts), std::to_string(files) + " files, 1 dirs found in A:\\");
    EXPECT_EQ(dialog->Text(dd::kBytes), recognition::FormatThousands(used) + " bytes used; " +
                                            recognition::FormatThousands(static_cast<std::uint32_t>(
                                                mtools::MtoolsFreeBytes(image.string()))) +
                                            " free");
    const std::vector<std::string> shown = Shown();
    // One line for SUB plus one per file.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(files + 1));
    EXPECT_EQ(shown[0], "[SUB]");
    // Every file of mdir's listing, with its size and its date, in name order.
    for (const mtools::ListedEntry& entry : listed) {
        if (entry.directory) continue;
        // A line begins with the name padded to eight places and the dot, so "BIG" is looked up as
        // "BIG     .DAT".
        const int at = IndexOf(entry.name + std::string(8 - entry.name.size(), ' ') + "." + entry.extension);
        ASSERT_GE(at, 0) << entry;
        char size[16];
        std::snprintf(size, sizeof size, "%8u", static_cast<unsigned>(entry.size));
        // From column 13 on comes the size in eight places, then the date; ODD is expected as Dec,
        // not mdir's month.
        const std::string date = entry.name == "ODD" ? " 1999-Dec-15  12:00" : test::BrowserDate(entry.stamp);
        EXPECT_EQ(shown[at].substr(13), std::string(size) + date) << entry;
    }
    EXPECT_EQ(shown[1].substr(0, 12), "BIG     .DAT");
    // MAKEFILE's blank extension is checked one place further, up to the blank after the dot.
    EXPECT_EQ(shown[2].substr(0, 13), "MAKEFILE.    ");
    EXPECT_EQ(shown[3].substr(0, 12), "ODD     .TXT");
    EXPECT_EQ(shown[4].substr(0, 12), "README  .DOC");
    EXPECT_EQ(shown[5].substr(0, 12), "README  .TXT");
}

TEST_F(DosDirectoryBrowserTest, EachSortModeForwardAndReversedKeepsTheDirectoriesOnTop) {
    Open();
    const struct {
        int radio;
        std::vector<std::string> order;  // the files' names ascending
    } cases[] = {
        {155, {"BIG", "MAKEFILE", "ODD", "README  .DOC", "README  .TXT"}},
        {156, {"MAKEFILE", "BIG", "README  .DOC", "ODD", "README  .TXT"}},
        {157, {"README  .DOC", "ODD", "MAKEFILE", "README  .TXT", "BIG"}},
        // By the date's text: 1985-Nov, 1995-Mar, 1998-Jan, 1999-Dec, 2001-Jul.
        {158, {"BIG", "MAKEFILE", "README  .TXT", "ODD", "README  .DOC"}},
    };
    for (const auto& c : cases) {
        for (bool reverse : {false, true}) {
            Do(UserInput::Press(c.radio));
            // The reverse box is set after each radio press, and Do dispatches posted messages so
            // the list is refreshed before it is read.
            Do(UserInput::Check(dd::kReverse, reverse));
            const std::vector<std::string> shown = Shown();
            ASSERT_EQ(shown.size(), 6u);
            EXPECT_EQ(shown[0], "[SUB]");
            for (std::size_t i = 0; i < c.order.size(); ++i) {
                // Forward, the files are at 1 + i; reversed, at 5 − i. SUB stays at 0 either way.
                const std::string& line = shown[reverse ? 5 - i : 1 + i];
                EXPECT_EQ(line.substr(0, c.order[i].size()), c.order[i]) << c.radio << " reverse " << reverse;
            }
        }
    }
}

TEST_F(DosDirectoryBrowserTest, DoubleClicksWalkIntoDirectoriesAndBackThroughTheParentEntry) {
    Open();
    Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf("[SUB]")));
    // In SUB, the parent entry [..] and DEEP come before INNER.TXT's line.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[..]", "[DEEP]", "INNER   .TXT       42 2010-Dec-31  23:59"}));
    // [..] counts among the dirs, so SUB with one subdirectory reads "2 dirs".
    EXPECT_EQ(dialog->Text(dd::kCounts), "1 files, 2 dirs found in A:\\SUB");
    EXPECT_EQ(dialog->Text(dd::kBytes).rfind("42 bytes used; ", 0), 0u) << dialog->Text(dd::kBytes);
    Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf("[DEEP]")));
    EXPECT_EQ(dialog->Text(dd::kCounts), "1 files, 1 dirs found in A:\\SUB\\DEEP");
    Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf("[..]")));
    // Two [..] steps lead from DEEP back to the root, whose counts match the first opening.
    Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf("[..]")));
    EXPECT_EQ(dialog->Text(dd::kCounts), "5 files, 1 dirs found in A:\\");
    EXPECT_EQ(Shown().front(), "[SUB]");
}

TEST_F(DosDirectoryBrowserTest, OkKeepsTheSortChoiceAndTheNextOpeningShowsTheDirectoryTheUserLeft) {
    Open();
    Do(UserInput::Press(157));
    Do(UserInput::Check(dd::kReverse, true));
    Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf("[SUB]")));
    Do(UserInput::Press(dd::kOk));
    EXPECT_EQ(fixture.program->settings.directorySortMode, 2);
    EXPECT_EQ(fixture.program->settings.directorySortRev, 1);
    const std::string saved = fixture.SettingsText();
    EXPECT_NE(saved.find("DirectorySortMode=2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("DirectorySortRev=1"), std::string::npos);
    // The state is fresh, so the checked radio, the reverse box and the SUB directory must come
    // from what Ok kept in the program.
    state = DosDirectoryState{0, 'A'};
    Open();
    EXPECT_TRUE(dialog->Checked(157));
    EXPECT_TRUE(dialog->Checked(dd::kReverse));
    EXPECT_EQ(dialog->Text(dd::kCounts), "1 files, 2 dirs found in A:\\SUB");
}

// A stored sort mode outside 0 to 3 is read as the nearest one: 7 sorts by date, -2 by name.
TEST_F(DosDirectoryBrowserTest, AStoredSortModeOutsideTheFourIsTheNearestOne) {
    // Each stored value is paired with the radio expected: 7 gives 158 (date), −2 gives 155
    // (name).
    for (const auto& [stored, radio] : {std::pair{7, 158}, std::pair{-2, 155}}) {
        // The running program is released before the INI is written, and a fresh start reads the
        // stored value.
        fixture.program->Release();
        ASSERT_TRUE(kernel::WritePrivateProfileInt("OPTIONS", "DirectorySortMode", stored, fixture.home / "DUV4W.INI"));
        ASSERT_TRUE(fixture.Start());
        Open();
        EXPECT_TRUE(dialog->Checked(radio)) << stored;
        // Ok closes the browser before the next round opens it again.
        Do(UserInput::Press(dd::kOk));
    }
}

TEST_F(DosDirectoryBrowserTest, ADoubleClickOnAFileLineOpensTheViewerOnItsFullPath) {
    const struct {
        std::string line;  // the start of the file's line
        std::string directory;
        std::string path;
        std::string status;
    } cases[] = {
        {"MAKEFILE", "", "A:\\MAKEFILE.", "      12c (hex) bytes in file"},  // no extension: ends in the dot
        {"README  .TXT", "", "A:\\README.TXT", "      4d2 (hex) bytes in file"},
        {"INNER", "[SUB]", "A:\\SUB\\INNER.TXT", "       2a (hex) bytes in file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The viewer's OK is queued before each opening, so the viewer shown by the double-click
        // closes itself.
        fixture.driver.script().At(kFileViewerTemplate).Press(file_viewer::kOk);
        Open();
        if (!c.directory.empty()) Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf(c.directory)));
        Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf(c.line)));
        const user::Transcript& seen = fixture.driver.transcript();
        EXPECT_TRUE(seen.Contains(user::TextLine("DISPLAY", file_viewer::kPath, c.path))) << seen.Text();
        EXPECT_TRUE(seen.Contains(user::TextLine("DISPLAY", file_viewer::kStatus, c.status))) << seen.Text();
        EXPECT_TRUE(seen.Contains("close DISPLAY 1"));
        // Back out to the root before Ok, because the next opening shows the directory the browser
        // was left in.
        if (!c.directory.empty()) Do(UserInput::DoubleClick(dd::kDisplayList, IndexOf("[..]")));
        Do(UserInput::Press(dd::kOk));
    }
}

}  // namespace
}  // namespace duvo::browse
