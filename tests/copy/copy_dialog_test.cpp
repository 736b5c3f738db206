// The copy dialogs as the user works them: "Copy Disk" (COPY), its advanced parameters (ACOPY) and the
// image file chooser (FILE), shown without a modal loop so that their controls can be looked at.
#include "copy/copy_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "copy/advanced_copy_dialog.h"
#include "copy/copy_scenario.h"
#include "copy/image_file_chooser.h"
#include "format/main_dialog.h"

namespace duvo::copy::test {
namespace {

namespace fs = std::filesystem;
namespace cd = copy_dialog;
namespace ac = advanced_copy;
namespace ifc = image_file_chooser;
using floppy::DriveKind;
using user::UserInput;

// Each test gets a fresh scenario with a 1.44 meg A: and a 2.88 meg B:, both on blank disks, and
// opens the dialogs modeless through the scenario's driver.
class CopyDialogTest : public ::testing::Test {
  protected:
    // Start sets copyVia to 0, so it is put back to -1 afterwards; the first test then checks that
    // opening the dialog picks C: and stores 0.
    void SetUp() override {
        s.Start(DriveKind::k1440, {}, DriveKind::k2880, {});
        s.settings().copyVia = -1;  // a first run
    }

    // Creates the dialog from the template with the program's procedure for the given id and no
    // parent, so it stays open and its controls can be read and driven through Do.
    user::Dialog& Show(const user::DialogTemplate& dialogTemplate, app::ProgramProcedure procedure) {
        user::Dialog* dialog =
            s.fixture.driver.CreateModeless(dialogTemplate, s.program().Procedure(procedure), nullptr);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Sends one user input to the open dialog through the same driver, which runs the dialog
    // procedure on it.
    void Do(user::Dialog& dialog, const UserInput& input) { s.fixture.driver.Perform(dialog, input); }

    CopyScenario s;
};

// The source list holds the two floppies. Each side's kind label and icon follow its selected
// drive: with A: as source and B: as target, the icon at offset 3 shows for the 1.44 meg drive and
// the one at offset 4 for the 2.88 meg drive.
TEST_F(CopyDialogTest, OpeningShowsTheDrivesTheirKindsAndChoosesCForVia) {
    user::Dialog& copy = Show(kCopyDialogTemplate, DO_COPY);
    EXPECT_EQ(copy.ItemCount(cd::kSourceList), 2);
    EXPECT_EQ(copy.Item(cd::kTargetList, 1), "B:");
    EXPECT_EQ(copy.Item(cd::kViaList, copy.Selection(cd::kViaList)), "C:");
    EXPECT_EQ(s.settings().copyVia, 0);
    EXPECT_EQ(copy.Text(cd::kSourceKind), "1.44 meg drive");
    EXPECT_TRUE(copy.ControlVisible(cd::kFirstSourceIcon + 3));
    EXPECT_FALSE(copy.ControlVisible(cd::kFirstSourceIcon + 4));
    EXPECT_EQ(copy.Text(cd::kTargetKind), "2.88 meg drive");
    EXPECT_TRUE(copy.ControlVisible(cd::kFirstTargetIcon + 4));
    // Advanced stays disabled while the advanced box is unchecked, which it is on a first run.
    EXPECT_FALSE(copy.Enabled(cd::kAdvanced));

    // Picking B: as source writes copyFrom at once, before any OK or Close, and relabels the
    // source kind.
    Do(copy, UserInput::Select(cd::kSourceList, 1));
    EXPECT_EQ(s.settings().copyFrom, 1);
    EXPECT_EQ(copy.Text(cd::kSourceKind), "2.88 meg drive");
}

TEST_F(CopyDialogTest, TheFileBoxesDisableWhatTheyMakeUseless) {
    user::Dialog& copy = Show(kCopyDialogTemplate, DO_COPY);
    // Copying to a file disables the image-file source, the target list and re-formatting; the
    // re-format box keeps its check.
    Do(copy, UserInput::Check(cd::kCopyToFile, true));
    EXPECT_FALSE(copy.Enabled(cd::kCopyFromFile));
    EXPECT_FALSE(copy.Enabled(cd::kTargetList));
    EXPECT_FALSE(copy.Enabled(cd::kAlwaysReformat));
    EXPECT_TRUE(copy.Checked(cd::kAlwaysReformat));  // kept, and saved as it is
    Do(copy, UserInput::Check(cd::kCopyToFile, false));
    EXPECT_TRUE(copy.Enabled(cd::kCopyFromFile));

    // Checking the advanced box enables the Advanced button. Copying from a file then disables
    // both, along with the source list and copy to file, yet copyState.advanced stays true.
    Do(copy, UserInput::Check(cd::kAdvancedBox, true));
    EXPECT_TRUE(copy.Enabled(cd::kAdvanced));
    Do(copy, UserInput::Check(cd::kCopyFromFile, true));
    EXPECT_FALSE(copy.Enabled(cd::kAdvancedBox));
    EXPECT_TRUE(copy.Checked(cd::kAdvancedBox));
    EXPECT_FALSE(copy.Enabled(cd::kAdvanced));
    EXPECT_FALSE(copy.Enabled(cd::kSourceList));
    EXPECT_FALSE(copy.Enabled(cd::kCopyToFile));
    EXPECT_TRUE(s.program().copyState.advanced);
    // Unchecking copy from file re-enables Advanced, since the advanced box kept its check.
    Do(copy, UserInput::Check(cd::kCopyFromFile, false));
    EXPECT_TRUE(copy.Enabled(cd::kAdvanced));
}

// The script acts on COPY once the main dialog's Copy button opens it. Close must still write
// every copy key, including CopyVia=0 chosen on opening and Format=0 from the unchecked re-format
// box.
TEST_F(CopyDialogTest, CloseSavesTheSettingsEvenWithoutACopy) {
    s.Script().At("COPY").Check(cd::kAlwaysReformat, false).Press(cd::kClose);
    s.fixture.Do(UserInput::Press(format::main_dialog::kCopy));
    const std::string saved = s.fixture.SettingsText();
    for (const char* key :
         {"CopyFrom=0", "CopyTo=1", "CopyVia=0", "Format=0", "CopyToFile=0", "CopyFromFile=0"}) {
        EXPECT_NE(saved.find(key), std::string::npos) << key << " in\n" << saved;
    }
}

// Each case opens a new dialog, types the three fields, picks the second size and presses OK. The
// table shows the clamping: blank sectors and cylinders become 9 and 40, 41 sectors become 40, 90
// cylinders become 85, a first sector of 300 becomes 1, and "7x" reads as 0.
TEST_F(CopyDialogTest, TheAdvancedParametersAreClampedAsTheyAreRead) {
    const struct {
        const char* first0;
        const char* sectors;
        const char* cylinders;
        int wantFirst0, wantSectors, wantCylinders;
    } cases[] = {
        {"0", "", "", 0, 9, 40},
        {"300", "41", "90", 1, 40, 85},
        {"7x", "18", "80", 0, 18, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first0);
        user::Dialog& advanced = Show(kAdvancedCopyDialogTemplate, DO_ACOPY);
        Do(advanced, UserInput::Type(ac::kSide0First, c.first0));
        Do(advanced, UserInput::Type(ac::kSectors, c.sectors));
        Do(advanced, UserInput::Type(ac::kCylinders, c.cylinders));
        // Size item 1 gives sectorSize 1 in every case, so the clamping touches only the typed
        // fields.
        Do(advanced, UserInput::Select(ac::kSize, 1));
        Do(advanced, UserInput::Press(ac::kOk));
        EXPECT_EQ(s.settings().side0FirstSector, c.wantFirst0);
        EXPECT_EQ(s.settings().sectors, c.wantSectors);
        EXPECT_EQ(s.settings().cylinders, c.wantCylinders);
        EXPECT_EQ(s.settings().sectorSize, 1);
    }
}

// The size list opens on " 512", which Save writes as SectorSize=2, since 128 << 2 is 512.
TEST_F(CopyDialogTest, SidesChangeAtOnceAndSaveWritesEveryKey) {
    user::Dialog& advanced = Show(kAdvancedCopyDialogTemplate, DO_ACOPY);
    EXPECT_EQ(advanced.Item(ac::kSize, advanced.Selection(ac::kSize)), " 512");
    // Single-sided disables the side 1 first-sector field and writes copySides 0 at once, which is
    // why Cancel does not undo it.
    Do(advanced, UserInput::Check(ac::kSingleSided, true));
    EXPECT_FALSE(advanced.Enabled(ac::kSide1First));
    Do(advanced, UserInput::Press(ac::kCancel));
    EXPECT_EQ(s.settings().copySides, 0);  // Cancel keeps the sides

    // A new dialog reads the stored state back, and Save writes all six keys though only the sides
    // changed.
    user::Dialog& again = Show(kAdvancedCopyDialogTemplate, DO_ACOPY);
    EXPECT_TRUE(again.Checked(ac::kSingleSided));
    Do(again, UserInput::Press(ac::kSave));
    const std::string saved = s.fixture.SettingsText();
    for (const char* key :
         {"CopySides=0", "SectorSize=2", "Side0FS=1", "Side1FS=1", "NSectors=9", "NCyls=40"}) {
        EXPECT_NE(saved.find(key), std::string::npos) << key << " in\n" << saved;
    }
}

// Puts an 8-byte ZDK file, a text file and a directory on C:. The list, filtered by *.ZDK, must
// show the image, the directory in brackets and drive A: as [-a-], but not the text file.
TEST_F(CopyDialogTest, TheChooserListsImagesDirectoriesAndDrives) {
    fs::create_directories(s.DriveC() / "BACKUP");
    duvo::test::WriteText(s.DriveC() / "ONE.ZDK", std::string("\x01\x06\x02\x50\x02\x12\x01\x01", 8));
    duvo::test::WriteText(s.DriveC() / "NOTES.TXT", "text");
    user::Dialog& chooser = Show(kImageFileChooserTemplate, DO_FILE);
    EXPECT_EQ(chooser.Text(ifc::kDirectory), "C:\\");
    EXPECT_EQ(chooser.Text(ifc::kName), "*.ZDK");
    std::vector<std::string> items;
    for (int i = 0; i < chooser.ItemCount(ifc::kList); ++i) items.push_back(chooser.Item(ifc::kList, i));
    EXPECT_NE(std::find(items.begin(), items.end(), "ONE.ZDK"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "[BACKUP]"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "[-a-]"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "NOTES.TXT"), items.end());

    // Selecting the image by its index copies its name into the name field and fills the
    // information text with its size and the type its header names.
    Do(chooser,
       UserInput::Select(ifc::kList,
                         static_cast<int>(std::find(items.begin(), items.end(), "ONE.ZDK") - items.begin())));
    EXPECT_EQ(chooser.Text(ifc::kName), "ONE.ZDK");
    EXPECT_NE(chooser.Text(ifc::kInformation).find("(8 bytes)"), std::string::npos);
    EXPECT_NE(chooser.Text(ifc::kInformation).find("1.44 meg (DOS)"), std::string::npos);

    // A wildcard typed and confirmed refilters the list rather than choosing a file, and the name
    // field keeps the pattern.
    Do(chooser, UserInput::Type(ifc::kName, "*.*"));
    Do(chooser, UserInput::Press(ifc::kOk));
    EXPECT_EQ(chooser.Text(ifc::kName), "*.*");
    EXPECT_GT(chooser.FindPrefix(ifc::kList, "NOTES.TXT"), -1);

    // ".." in a root leaves the directory as it is, and the name field goes back to *.ZDK.
    Do(chooser, UserInput::Type(ifc::kName, ".."));
    Do(chooser, UserInput::Press(ifc::kOk));  // in a root: stays there
    EXPECT_EQ(chooser.Text(ifc::kName), "*.ZDK");

    // Double-clicking a bracketed entry enters that directory, and ".." then returns to its
    // parent.
    Do(chooser, UserInput::DoubleClick(ifc::kList, chooser.FindPrefix(ifc::kList, "[BACKUP]")));
    EXPECT_EQ(chooser.Text(ifc::kDirectory), "C:\\BACKUP\\");
    Do(chooser, UserInput::Type(ifc::kName, ".."));
    Do(chooser, UserInput::Press(ifc::kOk));
    EXPECT_EQ(chooser.Text(ifc::kDirectory), "C:\\");

    // The drive entry switches to the root of A:.
    Do(chooser, UserInput::DoubleClick(ifc::kList, chooser.FindPrefix(ifc::kList, "[-a-]")));
    EXPECT_EQ(chooser.Text(ifc::kDirectory), "A:\\");
}

// A typed name without an extension gets .ZDK, and its directory becomes copyDir and is saved at
// once as CopyDir.
TEST_F(CopyDialogTest, ATypedPathIsChosenAndItsDirectoryKept) {
    s.Script().At("FILE").Type(ifc::kName, "B:\\BACKUP\\DISK1").Press(ifc::kOk);
    EXPECT_EQ(ChooseImageFile(s.program()), "B:\\BACKUP\\DISK1.ZDK");
    EXPECT_EQ(s.settings().copyDir, "B:\\BACKUP\\");
    EXPECT_NE(s.fixture.SettingsText().find("CopyDir=B:\\BACKUP\\"), std::string::npos);

    // A directory longer than CopyDir holds is refused; the chooser stays where it was.
    s.Script().Answer(user::MessageBoxButton::kOk, "too long");
    // The directory here is 3 + 60 + 1 + 8 + 1 = 73 characters. The message is answered and Cancel
    // closes the chooser, so nothing is chosen and copyDir keeps B:\BACKUP\.
    s.Script()
        .At("FILE")
        .Type(ifc::kName, "C:\\" + std::string(60, 'D') + "\\" + std::string(8, 'E') + "\\X")
        .Press(ifc::kOk)
        .Press(ifc::kCancel);
    EXPECT_EQ(ChooseImageFile(s.program()), std::nullopt);
    EXPECT_EQ(s.settings().copyDir, "B:\\BACKUP\\");
}

}  // namespace
}  // namespace duvo::copy::test
