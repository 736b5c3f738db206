/*
 * Checks what leaving the main dialog stores and what the next start makes of it. Each test
 * scripts the DUV4W visit through a ProgramFixture built on MainDialogShell and calls Run to play
 * it to the end. It then either reads DUV4W.INI or calls Start a second time, so the saved
 * settings are loaded into a fresh main dialog. Closing the window is told apart from pressing
 * Exit, and saved positions outside the lists are pulled back within them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "format/main_dialog.h"
#include "support/program_fixture.h"

namespace duvo::format {
namespace {

namespace md = main_dialog;

// One fixture per test; tests that need several runs build their own ProgramFixture for each case
// instead.
class MainDialogExitTest : public ::testing::Test {
  protected:
    MainDialogExitTest() : fixture(MainDialogShell()) {}

    // The scripted visit to the DUV4W dialog; its steps chain and are played in order when Run
    // shows the dialog.
    user::DialogVisit& MainVisit() { return fixture.driver.script().At("DUV4W"); }

    test::ProgramFixture fixture;
};

TEST_F(MainDialogExitTest, ExitSavesTheMainDialogsChoicesInOrder) {
    // Verify and Quick format are the only boxes touched, so every other key in the expected text
    // holds its default.
    MainVisit().Check(md::kVerify).Check(md::kQuickFormat).Press(md::kExit);
    EXPECT_EQ(fixture.Run(), 0);
    // Each key joins its section as it is written, and a section is added when its first key is.
    EXPECT_EQ(fixture.SettingsText(),
              "[SETUP]\nType360=0\nType720=0\nType1200=0\nType1440=0\nType2880=0\nDefDrive=0\nDefType=0\n"
              "SystemDrive=2\n\n"
              "[CUSTOM]\nNTr0=40\nNTr1=42\nNTr2=80\nNTr3=80\nNTr4=80\nNTr5=82\nNTr6=80\nNTr7=80\nNTr8=82\n"
              "NTr9=82\nNTr10=80\nNTr11=82\n\n"
              "[MANUAL]\nXVerify=-1\n\n"
              "[OPTIONS]\nVerify=1\nUseNSA=0\nBootMode=0\nSystem=0\nQuickFormat=1\nIncludeVolumeLabel=0\n"
              "IncludeSerialNumber=0\n");
    // Exit closes the main dialog before the status window, so those two closes are the last
    // transcript lines.
    const std::vector<std::string>& lines = fixture.driver.transcript().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "close DUV4W");
    EXPECT_EQ(lines.back(), "close STATUS");
}

TEST_F(MainDialogExitTest, ClosingTheDialogSavesNothing) {
    // Both a plain close and the system menu's close are tried, each in a fresh fixture so one
    // run's files cannot reach the next.
    for (user::UserInput close :
         {user::UserInput::Close(), user::UserInput::System(user::SysCommand::kClose)}) {
        test::ProgramFixture run(MainDialogShell());
        // The close comes before the scripted Exit, so if closing did not end the loop, Exit would
        // write the settings file.
        run.driver.script().At("DUV4W").Check(md::kVerify).Add(close).Press(md::kExit);
        EXPECT_EQ(run.Run(), 0);
        // No DUV4W.INI at all: closing writes no section, not even the defaults.
        EXPECT_FALSE(std::filesystem::exists(run.home / "DUV4W.INI"));
        // The loop ended at once: Exit was never pressed.
        EXPECT_FALSE(run.driver.transcript().Contains("> DUV4W press 102"));
        EXPECT_TRUE(run.driver.script().Unused().empty());
    }
}

TEST_F(MainDialogExitTest, TheLabelIsKeptOnlyWhenAskedTo) {
    struct Case {
        int keepLabel;
        const char* shownNextTime;
    };
    // With KeepLabel=0 the label typed this time is not stored, and the next start shows OLD from
    // the file; with 1 it shows NEWLABEL. The serial and the checked box come back in both cases.
    for (Case c : {Case{0, "OLD"}, Case{1, "NEWLABEL"}}) {
        test::ProgramFixture run(MainDialogShell());
        test::WriteText(run.home / "DUV4W.INI", "[OPTIONS]\nKeepLabel=" + std::to_string(c.keepLabel) +
                                                    "\nVolumeLabel=OLD\nSerialNumber=1A2B\n");
        run.driver.script()
            .At("DUV4W")
            .Check(md::kIncludeLabel)
            .Type(md::kLabel, "NEWLABEL")
            .Press(md::kExit);
        run.Run();
        // Start loads the file that Exit just wrote into a new main dialog.
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.program->mainDialog->Text(md::kLabel), c.shownNextTime) << c.keepLabel;
        EXPECT_EQ(run.program->mainDialog->Text(md::kSerial), "1A2B");
        EXPECT_TRUE(run.program->mainDialog->Checked(md::kIncludeLabel));
    }
}

TEST_F(MainDialogExitTest, TheNextStartShowsWhatExitLeft) {
    // Drive A: is a 1440 kind and B: a 2880 kind, so each keeps its own disk type.
    test::WriteText(fixture.home / "DRIVES.INI",
                    "[A:]\nType=floppy\nKind=1440\nDisk=\n\n[B:]\nType=floppy\nKind=2880\nDisk=\n");
    // The DUVO type is chosen while A: is still the drive; then B: and 84 cylinders are set and
    // help is opened, so Exit has an open help window to close.
    MainVisit()
        .SelectText(md::kTypeList, "1.6 meg (DUVO)")
        .SelectText(md::kDriveList, "B:")
        .SelectText(md::kLongCylinders, " 84")
        .Menu(md::kHelpContents)
        .Press(md::kExit);
    fixture.Run();
    // Exit also closed the help that the menu opened.
    EXPECT_TRUE(fixture.driver.transcript().Contains("help closed"));

    ASSERT_TRUE(fixture.Start());
    const user::Dialog& dialog = *fixture.program->mainDialog;
    EXPECT_EQ(dialog.Text(md::kDriveList), "B:");
    // B:'s type was never changed, so it shows the default 720 k (DOS), type 2, while the 84
    // cylinders chosen on B: are kept.
    EXPECT_EQ(dialog.Text(md::kTypeList), "720 k (DOS)");
    EXPECT_EQ(fixture.program->mainState.currentDiskType, disk_formats::DiskType{2});
    EXPECT_EQ(dialog.Text(md::kLongCylinders), " 84");
    fixture.Do(user::UserInput::SelectText(md::kDriveList, "A:"));
    // Switching back to A: shows the DUVO type saved for its drive kind.
    EXPECT_EQ(dialog.Text(md::kTypeList), "1.6 meg (DUVO)");
}

TEST_F(MainDialogExitTest, AbsurdSavedPositionsAreBroughtBackWithinTheLists) {
    // DefDrive and SystemDrive point past the drives, DefType is negative, and NTr2 and NTr0 lie
    // beyond either end of the cylinder list.
    test::WriteText(
        fixture.home / "DUV4W.INI",
        "[SETUP]\nDefDrive=3\nDefType=-4\nType2880=77\nSystemDrive=40\n\n[CUSTOM]\nNTr2=900\nNTr0=0\n");
    ASSERT_TRUE(fixture.Start());
    const user::Dialog& dialog = *fixture.program->mainDialog;
    EXPECT_EQ(dialog.Text(md::kDriveList), "B:");  // the last of the two drives
    EXPECT_EQ(dialog.Text(md::kTypeList), "720 k (DOS)");
    // NTr2=900 is brought down to 85, the last of the 85 long-list items, and NTr0=0 is brought up
    // to 1.
    EXPECT_EQ(dialog.Text(md::kLongCylinders), " 85");
    EXPECT_EQ(fixture.program->catalogue.Cylinders(disk_formats::DiskType{0}), 1);
    // A system drive past the list leaves nothing selected rather than a clamped pick.
    EXPECT_EQ(dialog.Selection(md::kSystemDrive), -1);
}

}  // namespace
}  // namespace duvo::format
