/*
 * Checks the program's start and shutdown against a scripted user-interface driver, using a main
 * dialog that has only an Exit button. Each test builds a ProgramFixture from TestShell and starts
 * the program through the fixture or through StartProgram. It then reads the driver's transcript
 * of opened dialogs, message boxes and beeps, along with the program's fields and the files in the
 * fixture's home directory. Answers to message boxes are queued on the driver's script before the
 * start that raises them, because the start shows those boxes while it runs.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/program_fixture.h"

namespace duvo::app {
namespace {

// Command id of the dialog's only control; the procedure and the tests match presses against it.
constexpr int kExitButton = 102;

constexpr user::ControlTemplate kTestMainControls[] = {
    {kExitButton, user::ControlKind::kPushButton, "E&xit", 10, 10, 40, 14},  // the close request
};
// The name TESTMAIN is what the transcript reports as "open TESTMAIN" and "close TESTMAIN", and
// what the script addresses queued inputs to.
constexpr user::DialogTemplate kTestMain = {"TESTMAIN", "Test",           0, 0, 100, 40, user::kVisibleDialog,
                                            nullptr,    kTestMainControls};

// A main dialog with only what the shell needs: Exit sends the close request, its close box quits.
bool TestMainProcedure(Program& program, user::Dialog&, const user::Message& message) {
    // Exit does not quit by itself: it sends a Close to the main window, so Exit and the close box
    // both end in the kClose branch below.
    if (message.kind == user::MessageKind::kCommand && message.id == kExitButton) {
        program.mainWindow->Send(user::Message::Close());
        return true;
    }
    if (message.kind == user::MessageKind::kClose) {
        // Posting quit with 0 is what makes Run() return 0 in the exit test.
        program.driver.PostQuit(0);
        return true;
    }
    // Returning false marks the message as not handled by this procedure.
    return false;
}

ShellDialogs TestShell() {
    ShellDialogs shell;
    shell.mainDialog = {&kTestMain, TestMainProcedure};
    // The exit hook receives the program and the main dialog; this one only sets settings.verify
    // to 1.
    shell.takeExitChoices = [](Program& program, const user::Dialog&) { program.settings.verify = 1; };
    return shell;
}

class StartUpTest : public ::testing::Test {
  protected:
    // Every test gets a fixture made from the same one-button shell; a second or fresh program
    // comes from the same driver through NewProgram.
    StartUpTest() : fixture(TestShell()) {}

    const user::Transcript& transcript() const { return fixture.driver.transcript(); }

    test::ProgramFixture fixture;
};

TEST_F(StartUpTest, TheSettingsAndTheLogLiveInTheHomeDirectory) {
    // The settings file is written before the start so the start reads it; Retry=3 must show
    // through as settings.retry.
    test::WriteText(fixture.home / "DUV4W.INI", "[OPTIONS]\nRetry=3\n");
    ASSERT_TRUE(fixture.Start());
    const Program& program = *fixture.program;
    EXPECT_EQ(program.settingsPath, fixture.home / "DUV4W.INI");
    EXPECT_EQ(program.logPath, fixture.home / "DUV4.LOG");
    EXPECT_EQ(program.settings.retry, 3);
    EXPECT_EQ(program.floppyDrives().count, 2);
    ASSERT_NE(program.mainWindow, nullptr);
    EXPECT_EQ(program.mainWindow->title(), "DUVODisk v4.2");
    EXPECT_EQ(program.mainWindow->icon(), "DUV4_ICON");
    ASSERT_NE(program.mainDialog, nullptr);
    // The main dialog is the first thing the driver records.
    EXPECT_EQ(transcript().lines().front(), "open TESTMAIN");
}

// A settings file of sixteen megabytes of short sections is no settings file: it is refused at once
// with the limit named, the settings keep their first values, and the exit writes nothing into it.
// `duvodisk FILE.img`: the disk is in A: for the run; one that cannot go in is named in a warning and
// the program runs on with A:'s own disk.
TEST_F(StartUpTest, ADiskGivenAtStartIsInAForThisRun) {
    const std::filesystem::path image = fixture.home / "opened.img";
    // 80 × 2 × 18 × 512 = 1,474,560 bytes, the size of a 1.44 meg image.
    test::WriteText(image, std::string(80 * 2 * 18 * 512, '\xf6'));
    fixture.program = fixture.NewProgram();
    // The disk is set after NewProgram and before StartProgram, which is where the start takes it
    // up.
    fixture.program->diskForThisRun = image;
    ASSERT_TRUE(StartProgram(*fixture.program));
    EXPECT_EQ(fixture.program->machine->driveMap().Floppy(kDiskForThisRunLetter)->mediumFile(), image);
    // An empty transcript means the start showed no warning for a disk that goes in.
    EXPECT_TRUE(transcript().lines().empty()) << transcript().Text();

    // The OK is queued before the second start because the warning about the missing image is
    // shown during StartProgram.
    fixture.driver.script().Answer(user::MessageBoxButton::kOk);
    std::unique_ptr<Program> second = fixture.NewProgram();
    second->diskForThisRun = fixture.home / "missing.img";
    ASSERT_TRUE(StartProgram(*second));
    // rfind at position 0 only checks that the first line begins with this prefix, leaving the
    // reason text after "A: " free.
    EXPECT_EQ(transcript().lines().front().rfind("message \"DUVODisk v4.2\" warning \"A: ", 0), 0u)
        << transcript().Text();
    // A: keeps the disk of its own drive setup, disk-a.dti in the home directory.
    EXPECT_EQ(second->machine->driveMap().Floppy('A')->mediumFile(), fixture.home / "disk-a.dti");
}

TEST_F(StartUpTest, ASettingsFilePastTheLimitIsRefusedWithTheLimitNamed) {
    std::string huge;
    // 16u << 20 is 16,777,216 bytes; the loop appends the four-byte "[S]\n" 4,194,304 times to
    // reach it.
    huge.reserve(16u << 20);
    while (huge.size() < (16u << 20)) huge += "[S]\n";
    // OPTIONS comes last, so reading the file at all would set retry to 3; any other value shows
    // it was not read.
    huge += "[OPTIONS]\nRetry=3\n";
    test::WriteText(fixture.home / "DUV4W.INI", huge);
    // The scripted OK is tied to the message that contains "is larger than 1 MB", the refusal
    // shown during the start.
    fixture.driver.script().Answer(user::MessageBoxButton::kOk, "is larger than 1 MB");
    ASSERT_TRUE(fixture.Start());
    EXPECT_NE(transcript().Text().find("which no settings file reaches: it was not read"), std::string::npos)
        << transcript().Text();
    EXPECT_NE(fixture.program->settings.retry, 3);
    // Exit saves the settings; the unchanged size below shows nothing was written into the refused
    // file.
    fixture.Do(user::UserInput::Press(kExitButton));
    EXPECT_EQ(std::filesystem::file_size(fixture.home / "DUV4W.INI"), huge.size());
}

// Up to the limit a file of many sections reads whole, each key found in its own section.
TEST_F(StartUpTest, ASettingsFileOfManySectionsReadsWhole) {
    std::string text;
    // The loop stops once the text reaches 1,048,512 bytes. Each section adds at most 13 bytes
    // while ids stay under 100,000, and OPTIONS adds 18 more, so the file stays under 1,048,576
    // bytes and must be read whole.
    for (int i = 0; text.size() < (1u << 20) - 64; ++i) text += "[S" + std::to_string(i) + "]\nK=1\n";
    text += "[OPTIONS]\nRetry=3\n";
    test::WriteText(fixture.home / "DUV4W.INI", text);
    ASSERT_TRUE(fixture.Start());
    // Finding Retry after tens of thousands of other sections shows that no section is dropped
    // below the limit.
    EXPECT_EQ(fixture.program->settings.retry, 3);
}

TEST_F(StartUpTest, RealModeIsRefused) {
    fixture.driver.script().Answer(user::MessageBoxButton::kOk);
    fixture.program = fixture.NewProgram();
    // protectedMode false is a start in Windows real mode; the start must refuse before any window
    // is made.
    EXPECT_FALSE(StartProgram(*fixture.program, {.protectedMode = false}));
    // The beep comes before the error box, and the queued OK is recorded as its answer.
    EXPECT_EQ(
        transcript().lines(),
        (std::vector<std::string>{
            "beep", "message \"DUVODisk v4.2\" error \"ERROR: Cannot run in Windows REAL mode.\" -> OK"}));
    EXPECT_EQ(fixture.program->mainWindow, nullptr);
    // On refusal the class is not registered either.
    EXPECT_FALSE(fixture.driver.ClassRegistered(kMainWindowClass));
}

TEST_F(StartUpTest, ASecondInstanceUsesTheClassOfTheFirst) {
    ASSERT_TRUE(fixture.Start());
    EXPECT_TRUE(fixture.driver.ClassRegistered(kMainWindowClass));
    // The second instance does not ask again: it never registers the class.
    std::unique_ptr<Program> second = fixture.NewProgram();
    // The test expects the second start to succeed even with protectedMode false.
    ASSERT_TRUE(StartProgram(*second, {.protectedMode = false}));
    // True shows the second start left posted messages; its main dialog is checked only after they
    // have run.
    ASSERT_TRUE(fixture.driver.DispatchPosted());
    ASSERT_NE(second->mainDialog, nullptr);
    EXPECT_NE(second->mainDialog, fixture.program->mainDialog);

    fixture.driver.Perform(*second->mainDialog, user::UserInput::Press(kExitButton));
    EXPECT_FALSE(fixture.driver.DispatchPosted());  // its quit is waiting
    // Exit in the second instance leaves the first instance's main dialog alive.
    EXPECT_FALSE(fixture.program->mainDialog->destroyed());
    // The settings file exists because the second instance's Exit saved it.
    EXPECT_TRUE(std::filesystem::exists(fixture.home / "DUV4W.INI"));
}

TEST_F(StartUpTest, WithoutAHomeDirectoryTheProgramSaysWhy) {
    fixture.driver.script().Answer(user::MessageBoxButton::kOk);
    // A HomeDirectoryResult with an empty path and an error text is how a failed home directory
    // reaches the program; that text is what the user sees.
    Program program(fixture.driver, kernel::HomeDirectoryResult{{}, "Cannot make the folder /nowhere."},
                    TestShell(), nullptr);
    EXPECT_FALSE(StartProgram(program));
    EXPECT_EQ(transcript().lines(),
              std::vector<std::string>{
                  "message \"DUVODisk v4.2\" error \"Cannot make the folder /nowhere.\" -> OK"});
}

TEST_F(StartUpTest, WhenTheMainWindowCannotBeMadeTheProgramEndsSilently) {
    // The driver fails the next window made, which is this start's main window.
    fixture.driver.FailNextWindow();
    fixture.program = fixture.NewProgram();
    EXPECT_FALSE(StartProgram(*fixture.program));
    // No message box and no beep: this failure ends the start silently.
    EXPECT_TRUE(transcript().lines().empty());
    // The machine exists, but its host bridge was never started.
    EXPECT_FALSE(fixture.program->machine->hostBridge().started());
}

TEST_F(StartUpTest, ExitSavesAndCloseDoesNotButBothLetGoOfTheMachine) {
    struct Case {
        user::UserInput input;
        bool saved;
    };
    // Exit is a press of kExitButton; Close is the close box, which reaches the kClose branch of
    // TestMainProcedure directly.
    for (const Case& c :
         {Case{user::UserInput::Press(kExitButton), true}, Case{user::UserInput::Close(), false}}) {
        // A fresh fixture per case, so the settings file of the first case cannot satisfy the
        // second.
        test::ProgramFixture run(TestShell());
        // The input is queued for TESTMAIN, so Run delivers it once the main dialog is open.
        run.driver.script().At("TESTMAIN").Add(c.input);
        EXPECT_EQ(run.Run(), 0);
        // The file exists only after Exit, so only the Exit path saves the settings.
        EXPECT_EQ(std::filesystem::exists(run.home / "DUV4W.INI"), c.saved);
        // Both paths stop the host bridge.
        EXPECT_FALSE(run.program->machine->hostBridge().started());
        if (c.saved) {
            EXPECT_EQ(run.program->mainDialog, nullptr);  // the shutdown cleared it
        }
    }
}

TEST_F(StartUpTest, TheShutdownClosesHelpOnlyWhenItWasOpened) {
    for (bool opened : {false, true}) {
        test::ProgramFixture run(TestShell());
        ASSERT_TRUE(run.Start());
        // helpOpened is set directly, as if help had been opened during the run.
        run.program->helpOpened = opened;
        run.Do(user::UserInput::Press(kExitButton));
        // "help closed" is recorded only when helpOpened was true, while the main dialog is closed
        // in both cases.
        EXPECT_EQ(run.driver.transcript().Contains("help closed"), opened);
        EXPECT_TRUE(run.driver.transcript().Contains("close TESTMAIN"));
    }
}

}  // namespace
}  // namespace duvo::app
