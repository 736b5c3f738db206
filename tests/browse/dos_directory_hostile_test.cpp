// Damaged DOS disks in the "Disk Directory" and the viewer: each ends with a message or a partial
// listing, never a hang or a read outside a buffer.
#include <gtest/gtest.h>

#include "browse/browse_media.h"
#include "browse/browser_test.h"
#include "browse/dos_directory_browser.h"
#include "browse/file_viewer.h"
#include "platform/dos/fat/mtools.h"
#include "format/main_dialog.h"

namespace duvo::browse {
namespace {

namespace dd = dos_directory;
namespace fv = file_viewer;
using user::UserInput;

constexpr unsigned kEndOfChain = 0xFFF;

class HostileDosDiskTest : public test::BrowserTest {
  protected:
    user::Dialog& Open() { return OpenDosDirectory(state); }
    std::vector<std::string> Statuses() const {
        return fixture.driver.transcript().LinesStartingWith(user::TextLinePrefix("DISPLAY", fv::kStatus));
    }

    DosDirectoryState state{0, 'A'};
};

TEST_F(HostileDosDiskTest, DamagedChainsEndWithAMessageOrAPartialListing) {
    const std::filesystem::path image = test::MakeDosImage(
        fixture.home.path(), "hostile.img", "HOSTILE", {"LOOP", "SUB"},
        {{"LOOP/A.TXT", 10, "1998-01-05 14:30"}, {"SUB/B.TXT", 20, "1998-01-05 14:30"},
         {"SHORT.DAT", 5000, "1999-02-03 04:05"}, {"CIRCLE.DAT", 2000, "2000-03-04 05:06"},
         {"FINE.TXT", 30, "2001-04-05 06:07"}});
    ASSERT_FALSE(image.empty());
    // LOOP's directory comes back on itself; SHORT.DAT's chain ends after one of its ten clusters;
    // CIRCLE.DAT's first cluster leads to itself.
    const unsigned loop = test::RootEntryCluster(image, "LOOP       ");
    const unsigned shortFile = test::RootEntryCluster(image, "SHORT   DAT");
    const unsigned circle = test::RootEntryCluster(image, "CIRCLE  DAT");
    ASSERT_TRUE(loop && shortFile && circle);
    ASSERT_TRUE(test::SetFatEntry(image, loop, loop));
    ASSERT_TRUE(test::SetFatEntry(image, shortFile, kEndOfChain));
    ASSERT_TRUE(test::SetFatEntry(image, circle, circle));
    ASSERT_TRUE(test::StartWithDisk(fixture, image, recognition::DiskKind::kDos));

    // A file that cannot be opened (CIRCLE.DAT) is listed with the size and date of its directory
    // entry, and that size counts among the used bytes.
    Open();
    const std::vector<std::string> root = {"[LOOP]", "[SUB]", "CIRCLE  .DAT     2000 2000-Mar-04  05:06",
                                           "FINE    .TXT       30 2001-Apr-05  06:07",
                                           "SHORT   .DAT     5000 1999-Feb-03  04:05"};
    EXPECT_EQ(Shown(), root);
    EXPECT_EQ(dialog->Text(dd::kBytes).rfind("7,030 bytes used; ", 0), 0u) << dialog->Text(dd::kBytes);

    // A directory whose chain loops cannot be entered: the same directory is listed again.
    Do(UserInput::DoubleClick(dd::kDisplayList, 0));
    EXPECT_EQ(Shown(), root);
    EXPECT_EQ(dialog->Text(dd::kCounts), "3 files, 2 dirs found in A:\\");

    // The viewer shows what the chain holds, and "[file read error]" past it until a page reads
    // again; an unreadable file
    // shows the read error with every move disabled.
    fixture.driver.script().At(kFileViewerTemplate).Press(fv::kEnd).Press(fv::kStart).Press(fv::kOk);
    fixture.driver.script().At(kFileViewerTemplate).Press(fv::kOk);
    Do(UserInput::DoubleClick(dd::kDisplayList, 4));
    Do(UserInput::DoubleClick(dd::kDisplayList, 2));
    EXPECT_EQ(Statuses(), (std::vector<std::string>{
                              user::TextLine("DISPLAY", fv::kStatus, "     1388 (hex) bytes in file"),
                              user::TextLine("DISPLAY", fv::kStatus, kReadErrorStatus),
                              user::TextLine("DISPLAY", fv::kStatus, "     1388 (hex) bytes in file"),
                              user::TextLine("DISPLAY", fv::kStatus, kReadErrorStatus)}));
    EXPECT_TRUE(fixture.driver.transcript().Contains(user::TextLine("DISPLAY", fv::kBinary, "")));
    EXPECT_EQ(fixture.driver.transcript().LinesStartingWith("close DISPLAY 1").size(), 2u);

    // The sound directory is still listed.
    Do(UserInput::DoubleClick(dd::kDisplayList, 1));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[..]", "B       .TXT       20 1998-Jan-05  14:30"}));
}

// A directory of 10,000 entries (as mdir counts them) lists whole. Most are subdirectories: the
// browser opens every file it lists, and each opening searches the directory from its start.
TEST_F(HostileDosDiskTest, ADirectoryOfTenThousandEntriesListsWhole) {
    const std::filesystem::path image = test::MakeDosImage(fixture.home.path(), "many.img", "MANY", {"SUB"}, {});
    ASSERT_FALSE(image.empty());
    ASSERT_TRUE(test::FillDirectory(image, "SUB        ", 1000, 9000));
    const std::vector<dos::fat::test::ListedEntry> listed = dos::fat::test::MtoolsListing(image.string(), "SUB");
    ASSERT_EQ(listed.size(), 10002u);  // with "." and ".."
    ASSERT_TRUE(test::StartWithDisk(fixture, image, recognition::DiskKind::kDos));
    Open();
    Do(UserInput::DoubleClick(dd::kDisplayList, 0));
    EXPECT_EQ(dialog->Text(dd::kCounts), "1000 files, 9001 dirs found in A:\\SUB");
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 10001u);
    EXPECT_EQ(shown[0], "[..]");
    EXPECT_EQ(shown[1], "[D0000001]");
    EXPECT_EQ(shown[9000], "[D0009000]");
    EXPECT_EQ(shown[9001], "F0000001.TXT        0 1998-Jan-05  00:00");
    EXPECT_EQ(shown.back().substr(0, 12), "F0001000.TXT");
    // Into one of them and back.
    Do(UserInput::DoubleClick(dd::kDisplayList, 9000));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[..]"}));
    Do(UserInput::DoubleClick(dd::kDisplayList, 0));
    EXPECT_EQ(Shown().size(), 10001u);
}

}  // namespace
}  // namespace duvo::browse
