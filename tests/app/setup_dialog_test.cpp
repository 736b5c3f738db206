// "DUVODisk Setup" (SETUP) and its boot-file list (EDITBOOT) as the user works them from the main
// dialog's "&Setup...": what they show, what OK writes to DUV4W.INI, and what Cancel leaves alone.
#include "app/setup_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "app/boot_file_list_dialog.h"
#include "app/disk_prompt.h"
#include "format/main_dialog.h"
#include "support/program_fixture.h"
#include "support/setup_keys.h"

namespace duvo::app {
namespace {

namespace sd = setup_dialog;
namespace bf = boot_file_list;
using user::UserInput;

// Runs the program with the real main dialog. A visit scripted for a template is played when that
// dialog next opens modally, so each visit must be queued before the press that opens it.
class SetupDialogTest : public ::testing::Test {
  protected:
    SetupDialogTest() : fixture(format::MainDialogShell()) {}

    // Starts the program over a settings file with this text (none when empty).
    void Start(const std::string& settingsText = {}) {
        // An empty text leaves no file, so the program starts from every default.
        if (!settingsText.empty()) test::WriteText(fixture.home / kSettingsFileName, settingsText);
        ASSERT_TRUE(fixture.Start());
    }
    Program& program() { return *fixture.program; }
    // SetupVisit and BootFiles return the script for the next SETUP or EDITBOOT opening.
    // PressSetup presses the main dialog's Setup button, which opens SETUP and plays the next
    // queued visit.
    user::DialogVisit& SetupVisit() { return fixture.driver.script().At(kSetupDialogTemplate); }
    user::DialogVisit& BootFiles() { return fixture.driver.script().At(kBootFileListTemplate); }
    void PressSetup() { fixture.Do(UserInput::Press(format::main_dialog::kSetup)); }

    // The dialog as it opens now, without a modal loop, so that its controls can be looked at.
    user::Dialog& Show(const user::DialogTemplate& dialogTemplate, ProgramProcedure procedure) {
        // A modeless dialog returns at once, so a test can read its controls and send it input one
        // step at a time through Do.
        user::Dialog* dialog =
            fixture.driver.CreateModeless(dialogTemplate, program().Procedure(procedure), nullptr);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    std::string Shown(const user::Dialog& dialog, int list) {
        // Yields the text of the selected item, or an empty string when nothing is selected.
        return dialog.Selection(list) < 0 ? "" : dialog.Item(list, dialog.Selection(list));
    }
    void Do(user::Dialog& dialog, const UserInput& input) { fixture.driver.Perform(dialog, input); }

    test::ProgramFixture fixture;
};

TEST_F(SetupDialogTest, OpensWithTheSettingsOfAFirstRun) {
    Start();
    user::Dialog& setup = Show(kSetupDialogTemplate, DO_SETUP);
    EXPECT_EQ(setup.title(), "DUVODisk Setup");
    for (int id : {sd::kBeepOnError, sd::kBeepOnWarning, sd::kBeepWhenDone, sd::kDiagnosticLog,
                   sd::kLevel2Verify, sd::kSaveLabel, sd::kSaveSerial, sd::kIncrementSerial,
                   sd::kIgnoreCopyErrors, sd::kDoNotPrompt, sd::kBootFromC}) {
        EXPECT_FALSE(setup.Checked(id)) << id;
    }
    EXPECT_TRUE(setup.Checked(sd::kDetectOldFormat));
    EXPECT_TRUE(setup.Checked(sd::kIncludingNonDos));
    EXPECT_TRUE(setup.Enabled(sd::kIncludingNonDos));
    EXPECT_TRUE(setup.Checked(sd::kRetryOnError));
    EXPECT_TRUE(setup.Enabled(sd::kRetryCount));
    // The retry list holds nine counts: 1 to 8, then 10 as the last item.
    ASSERT_EQ(setup.ItemCount(sd::kRetryCount), 9);
    EXPECT_EQ(setup.Item(sd::kRetryCount, 7), "8");
    EXPECT_EQ(setup.Item(sd::kRetryCount, 8), "10");
    // With Retry at its default of 5, item "5" is selected and the list is enabled.
    EXPECT_EQ(Shown(setup, sd::kRetryCount), "5");
    EXPECT_EQ(setup.Text(sd::kDmfGap), "16");
    EXPECT_EQ(setup.Text(sd::kMessage1), "B o o t i n g  S y s t e m . . .~^");
    EXPECT_EQ(setup.Text(sd::kMessage2), "Non-system disk or boot error,~^^Replace disk and re-boot.~^");
}

TEST_F(SetupDialogTest, OpensWithTheStoredValues) {
    // Beep=5 sets the error and done bits, so those two boxes are checked and the warning box is
    // not.
    Start(
        "[OPTIONS]\nBeep=5\nDetectOldFormat=0\nDetectNonDOS=1\nRetry=-3\nKeepSerial=1\n"
        "[SETUP]\nDMFGAP=9\nLog=1\n[CUSTOM]\nBootFromC=128\nBootmsg1=Hello~^\n[COPY]\nIgnoreErrors=1\n");
    user::Dialog& setup = Show(kSetupDialogTemplate, DO_SETUP);
    EXPECT_TRUE(setup.Checked(sd::kBeepOnError));
    EXPECT_FALSE(setup.Checked(sd::kBeepOnWarning));
    EXPECT_TRUE(setup.Checked(sd::kBeepWhenDone));
    EXPECT_FALSE(setup.Checked(sd::kDetectOldFormat));
    EXPECT_TRUE(setup.Checked(sd::kIncludingNonDos));
    // DetectOldFormat=0 disables the non-DOS box, which keeps its stored check.
    EXPECT_FALSE(setup.Enabled(sd::kIncludingNonDos));
    // Retry=-3: "3" in a list that is disabled, retrying unchecked.
    EXPECT_FALSE(setup.Checked(sd::kRetryOnError));
    EXPECT_FALSE(setup.Enabled(sd::kRetryCount));
    EXPECT_EQ(Shown(setup, sd::kRetryCount), "3");
    EXPECT_TRUE(setup.Checked(sd::kSaveSerial));
    EXPECT_TRUE(setup.Checked(sd::kDiagnosticLog));
    EXPECT_TRUE(setup.Checked(sd::kIgnoreCopyErrors));
    EXPECT_EQ(setup.Text(sd::kDmfGap), "9");
    EXPECT_EQ(setup.Text(sd::kMessage1), "Hello~^");
    // Any nonzero BootFromC, here 128, shows as checked.
    EXPECT_TRUE(setup.Checked(sd::kBootFromC));
}

TEST_F(SetupDialogTest, TheBoxesEnableWhatDependsOnThem) {
    Start();
    user::Dialog& setup = Show(kSetupDialogTemplate, DO_SETUP);
    // Unchecking Detect old format disables Including non-DOS, and checking it again enables it.
    // Retry on error does the same for the count list.
    Do(setup, UserInput::Press(sd::kDetectOldFormat));
    EXPECT_FALSE(setup.Enabled(sd::kIncludingNonDos));
    EXPECT_TRUE(setup.Checked(sd::kIncludingNonDos));  // kept, and stored as it is
    Do(setup, UserInput::Press(sd::kDetectOldFormat));
    EXPECT_TRUE(setup.Enabled(sd::kIncludingNonDos));
    Do(setup, UserInput::Press(sd::kRetryOnError));
    EXPECT_FALSE(setup.Enabled(sd::kRetryCount));
    Do(setup, UserInput::Press(sd::kRetryOnError));
    EXPECT_TRUE(setup.Enabled(sd::kRetryCount));
}

TEST_F(SetupDialogTest, OkWritesEveryKeyInItsOrder) {
    Start();
    // An OK visit with nothing changed still writes every key the dialog owns, and the dialog
    // closes with 1 for OK.
    SetupVisit().Press(sd::kOk);
    PressSetup();
    EXPECT_TRUE(fixture.driver.transcript().Contains("close SETUP 1"));
    EXPECT_EQ(fixture.SettingsText(), test::kFirstSetupOk);
}

TEST_F(SetupDialogTest, OkChangesItsOwnKeysAndNothingElse) {
    const std::string before =
        "; my "
        "settings\n[SETUP]\nDefDrive=1\nDMFGAP=12\n\n[OPTIONS]\nVerify=1\nRetry=2\nBeep=1\n\n[MINE]\nA=b\n";
    Start(before);
    // Starting from Beep=1, unchecking error and checking done leaves Beep=4, the done bit.
    SetupVisit()
        .Check(sd::kBeepWhenDone)
        .Check(sd::kBeepOnError, false)
        .Check(sd::kDoNotPrompt)
        .Check(sd::kIgnoreCopyErrors)
        .Check(sd::kBootFromC)
        .Press(sd::kOk);
    PressSetup();
    // Keys already present keep their place and take new values. Keys missing from a section are
    // added at its end. Sections not yet in the file, [CUSTOM] and [COPY], are appended after the
    // rest. The comment line and the [MINE] section are kept as they were.
    EXPECT_EQ(fixture.SettingsText(),
              "; my settings\n[SETUP]\nDefDrive=1\nDMFGAP=12\nLog=0\n\n"
              "[OPTIONS]\nVerify=1\nRetry=2\nBeep=4\nKeepLabel=0\nDetectOldFormat=1\nDetectNonDOS=1\n"
              "KeepSerial=0\nIncrementSerial=0\nVerifyLevel2=0\nNoPrompt=1\n\n[MINE]\nA=b\n\n"
              "[CUSTOM]\nBootFromC=128\nBootmsg1=B o o t i n g  S y s t e m . . .~^\n"
              "Bootmsg2=Non-system disk or boot error,~^^Replace disk and re-boot.~^\n\n"
              "[COPY]\nIgnoreErrors=1\n");
    // OK also updates the settings in memory, so later operations use them without a restart.
    EXPECT_EQ(program().settings.beep, 4);
    EXPECT_EQ(program().settings.noPrompt, 1);
}

TEST_F(SetupDialogTest, CancelAndEscWriteNothing) {
    Start("[OPTIONS]\nRetry=2\n");
    // Two visits are queued: the first ends with Cancel and the second with Escape, and both close
    // the dialog with 0.
    SetupVisit()
        .Check(sd::kDiagnosticLog)
        .Select(sd::kRetryCount, 8)
        .Type(sd::kDmfGap, "7")
        .Press(sd::kCancel);
    SetupVisit().Type(sd::kMessage1, "Gone").Escape();
    PressSetup();
    PressSetup();
    EXPECT_EQ(fixture.SettingsText(), "[OPTIONS]\nRetry=2\n");
    EXPECT_EQ(program().settings.log, 0);
    EXPECT_EQ(program().settings.retry, 2);
    // The DMF gap typed as 7 never reached the catalogue, which keeps its default of 16.
    EXPECT_EQ(program().catalogue.DmfGap(), 16);
    EXPECT_EQ(fixture.driver.transcript().LinesStartingWith("close SETUP"),
              (std::vector<std::string>{"close SETUP 0", "close SETUP 0"}));
}

// The edge cases of the retry list, the DMF gap and the messages: typed, stored, and shown again.
TEST_F(SetupDialogTest, StoresWhatTheControlsMeanAndShowsItAgain) {
    const std::string fifty(50, 'M');
    // Each row sets the retry list, its check box, the gap and message 1. It then gives what OK
    // should store and what the list shows when the dialog opens again.
    const struct {
        const char* what;
        int retryItem;  // -1: as shown
        bool retryOn;
        const char* gap;
        std::string message1;
        int wantRetry;
        int wantGap;
        std::string wantMessage1;
        const char* shownRetry;
    } cases[] = {
        {"\"10\" stores 9", 8, true, "16", "M", 9, 16, "M", "10"},
        {"unchecked keeps the count, negative", 2, false, "16", "M", -3, 16, "M", "3"},
        {"a gap below 5", -1, true, "4", "M", 5, 5, "M", "5"},
        {"a gap above 16", -1, true, "17", "M", 5, 16, "M", "5"},
        {"an empty gap", -1, true, "", "M", 5, 5, "M", "5"},
        {"a gap that is no number", -1, true, "x1", "M", 5, 5, "M", "5"},
        {"a message of 50", -1, true, "10", fifty, 5, 10, std::string(43, 'M'), "5"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one program, so the stored retry is reset to 5 before each one. A row
        // with retryItem -1 keeps the selected "5".
        program().settings.retry = 5;
        user::Dialog& setup = Show(kSetupDialogTemplate, DO_SETUP);
        if (c.retryItem >= 0) Do(setup, UserInput::Select(sd::kRetryCount, c.retryItem));
        Do(setup, UserInput::Check(sd::kRetryOnError, c.retryOn));
        Do(setup, UserInput::Type(sd::kDmfGap, c.gap));
        // The box takes what fits; OK keeps no more than the message holds either way.
        setup.SetText(sd::kMessage1, c.message1);
        Do(setup, UserInput::Press(sd::kOk));
        // Item 8, "10", stores 9, and unchecked retrying stores the count negated, so item 2 gives
        // -3. A gap below 5, an empty gap or one that is not a number stores 5, and a gap above 16
        // stores 16.
        EXPECT_EQ(program().settings.retry, c.wantRetry);
        EXPECT_EQ(program().catalogue.DmfGap(), c.wantGap);
        EXPECT_EQ(program().settings.bootMessage1, c.wantMessage1);
        const std::string text = fixture.SettingsText();
        EXPECT_NE(text.find("\nRetry=" + std::to_string(c.wantRetry) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nDMFGAP=" + std::to_string(c.wantGap) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nBootmsg1=" + c.wantMessage1 + "\n"), std::string::npos) << text;

        // Opened again, the dialog maps the stored values back: 9 shows as "10", and -3 as an
        // unchecked, disabled "3".
        user::Dialog& again = Show(kSetupDialogTemplate, DO_SETUP);
        EXPECT_EQ(Shown(again, sd::kRetryCount), c.shownRetry);
        EXPECT_EQ(again.Checked(sd::kRetryOnError), c.retryOn);
        EXPECT_EQ(again.Enabled(sd::kRetryCount), c.retryOn);
        EXPECT_EQ(again.Text(sd::kDmfGap), std::to_string(c.wantGap));
        // Cancel closes the inspected dialog so that it writes nothing more.
        Do(again, UserInput::Press(sd::kCancel));
    }
}

TEST_F(SetupDialogTest, TheMessagesAreCutWhereTheirBoxesEnd) {
    Start();
    SetupVisit()
        .Type(sd::kMessage1, std::string(50, '1'))
        .Type(sd::kMessage2, std::string(70, '2'))
        .Press(sd::kOk);
    PressSetup();
    // Message 1 keeps 43 characters and message 2 keeps 63, whatever the boxes took.
    EXPECT_EQ(program().settings.bootMessage1, std::string(43, '1'));
    EXPECT_EQ(program().settings.bootMessage2, std::string(63, '2'));
}

TEST_F(SetupDialogTest, BootFromCAddsTheBootBase) {
    Start("[CUSTOM]\nBootBase=2\n");
    // Three visits, played in order by the three presses below.
    SetupVisit().Check(sd::kBootFromC).Press(sd::kOk);
    SetupVisit().Press(sd::kOk);  // it opens checked: the stored 130 is not 0
    SetupVisit().Check(sd::kBootFromC, false).Press(sd::kOk);
    PressSetup();
    // Checking Boot from C stores 128 plus BootBase 2, which is 130. A second OK with the box
    // still checked keeps 130, and unchecking stores the base alone, 2.
    EXPECT_EQ(program().settings.bootFromC, 130);
    PressSetup();
    EXPECT_EQ(program().settings.bootFromC, 130);
    PressSetup();
    EXPECT_EQ(program().settings.bootFromC, 2);
    // The new BootFromC line follows BootBase in the existing [CUSTOM] section.
    EXPECT_TRUE(fixture.SettingsText().starts_with("[CUSTOM]\nBootBase=2\nBootFromC=2\n"))
        << fixture.SettingsText();
}

TEST_F(SetupDialogTest, HelpOpensItsTopic) {
    Start();
    SetupVisit().Press(sd::kHelp).Press(sd::kCancel);
    PressSetup();
    // Help opens topic 804 and sets helpOpened, and the dialog stays open until the Cancel that
    // follows.
    EXPECT_EQ(fixture.driver.transcript().LinesStartingWith("help"), std::vector<std::string>{"help 804"});
    EXPECT_TRUE(program().helpOpened);
}

// The settings change what the next operation does, without a new start.
TEST_F(SetupDialogTest, TheNextOperationFollowsTheNewSettings) {
    Start();
    // Do not prompt, the log and a DMF gap of 8 are all set in one OK.
    SetupVisit().Check(sd::kDoNotPrompt).Check(sd::kDiagnosticLog).Type(sd::kDmfGap, "8").Press(sd::kOk);
    PressSetup();
    // The new gap reaches the catalogue as the DMF format's gap.
    EXPECT_EQ(program().catalogue.FormatGap(disk_formats::kDmfType), 8);
    // The two message boxes that the Analyze shows are answered with OK.
    fixture.driver.script().Answer(user::MessageBoxButton::kOk);
    fixture.driver.script().Answer(user::MessageBoxButton::kOk);
    // Only transcript lines after this point belong to the Analyze.
    const std::size_t before = fixture.driver.transcript().lines().size();
    fixture.Do(UserInput::Press(format::main_dialog::kAnalyze));
    const std::vector<std::string>& lines = fixture.driver.transcript().lines();
    for (std::size_t i = before; i < lines.size(); ++i)
        EXPECT_NE(lines[i], std::string("open ") + kDiskPromptTemplate.name)
            << "no prompt with Do not prompt";
    // The log setting from the same OK is already on for this operation.
    EXPECT_FALSE(test::ReadText(program().logPath).empty()) << "the log is on";
}

TEST_F(SetupDialogTest, TheBootFileListOpensWithTheStoredNames) {
    Start();
    user::Dialog& list = Show(kBootFileListTemplate, EDIT);
    EXPECT_EQ(list.title(), "DUVODisk Setup: Edit boot file list");
    const char* names[] = {"IO.SYS", "MSDOS.SYS", "COMMAND.COM", "AUTOEXEC.BAT", "CONFIG.SYS", "", "", ""};
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(list.Text(bf::RowName(row)), names[row - 1]) << row;
        // NumBootFiles defaults to 3, so rows 1 to 3 are checked.
        EXPECT_EQ(list.Checked(bf::RowCheck(row)), row <= 3) << row;
    }
}

TEST_F(SetupDialogTest, TheBootFilesInUseAreTheCheckedRowsUpToTheFirstGap) {
    Start();
    // The boot files menu item opens EDITBOOT from SETUP, and SETUP itself is then cancelled.
    SetupVisit().Menu(sd::kBootFiles).Press(sd::kCancel);
    BootFiles()
        .Check(bf::RowCheck(3), false)
        .Check(bf::RowCheck(4))
        .Type(bf::RowName(6), "LONGFILENAME.TXT")
        .Type(bf::RowName(7), "not 8.3 at all")
        .Press(bf::kOk);
    // The checked rows are 1, 2 and 4, so the count in use stops at the first unchecked row: 2.
    PressSetup();
    // The list's OK stands, though the setup dialog was cancelled.
    EXPECT_EQ(
        fixture.SettingsText(),
        "[CUSTOM]\nBootFile1=IO.SYS\nBootFile2=MSDOS.SYS\nBootFile3=COMMAND.COM\nBootFile4=AUTOEXEC.BAT\n"
        "BootFile5=CONFIG.SYS\nBootFile6=LONGFILENAME\nBootFile7=not 8.3 at a\nBootFile8=\n"
        "NumBootFiles=2\n");
    EXPECT_EQ(program().settings.numBootFiles, 2);
    EXPECT_EQ(program().settings.bootFiles[6], "not 8.3 at a");  // stored as typed; a format will not find it
    EXPECT_TRUE(fixture.driver.transcript().Contains("close EDITBOOT 1"));
}

TEST_F(SetupDialogTest, EveryRowCheckedUsesAllEight) {
    // NumBootFiles=0 opens the list with no row checked.
    Start("[CUSTOM]\nNumBootFiles=0\n");
    user::Dialog& list = Show(kBootFileListTemplate, EDIT);
    for (int row = 1; row <= 8; ++row) EXPECT_FALSE(list.Checked(bf::RowCheck(row)));
    for (int row = 1; row <= 8; ++row) Do(list, UserInput::Check(bf::RowCheck(row), true));
    Do(list, UserInput::Press(bf::kOk));
    // With all eight rows checked there is no gap, so all eight are in use.
    EXPECT_EQ(program().settings.numBootFiles, 8);
}

TEST_F(SetupDialogTest, TheBootFileListsCancelWritesNothing) {
    Start("[CUSTOM]\nNumBootFiles=1\n");
    SetupVisit().Menu(sd::kBootFiles).Press(sd::kCancel);
    // The list's Cancel drops both the new check and the typed name.
    BootFiles().Check(bf::RowCheck(2)).Type(bf::RowName(1), "DOS.SYS").Press(bf::kCancel);
    PressSetup();
    EXPECT_EQ(fixture.SettingsText(), "[CUSTOM]\nNumBootFiles=1\n");
    EXPECT_EQ(program().settings.bootFiles[0], "IO.SYS");
    EXPECT_EQ(program().settings.numBootFiles, 1);
}

}  // namespace
}  // namespace duvo::app
