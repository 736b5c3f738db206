/*
 * Drives a running Program through a test fixture to check two things: that SoundCue follows the
 * Beep setting, and that LogEvent fills the log from the current drive, the disk type and the
 * settings. Each test writes DUV4W.INI into the fixture's home folder before Start, which reads
 * it.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/event_log.h"
#include "support/program_fixture.h"

namespace duvo::app {
namespace {

constexpr user::ControlTemplate kNoControls[] = {
    {1, user::ControlKind::kText, "", 0, 0, 10, 10},  // a dialog needs something to hold
};
constexpr user::DialogTemplate kPlainMain = {"PLAIN", "Plain",    0, 0, 40, 20, user::kVisibleDialog,
                                             nullptr, kNoControls};

ShellDialogs PlainShell() {
    ShellDialogs shell;
    // The main dialog's procedure handles no message, so the program only shows a dialog and runs
    // nothing else.
    shell.mainDialog = {&kPlainMain, [](Program&, user::Dialog&, const user::Message&) { return false; }};
    return shell;
}

// The transcript lines that the fixture's sound driver records for each tune.
constexpr const char* kErrorTune = "sound 35,8,1 40,8,0 50,16,0";
constexpr const char* kWarningTune = "sound 50,16,0 40,8,0";
constexpr const char* kDoneTune = "sound 50,16,0 50,16,0 50,16,0";

TEST(ProgramTest, CuesSoundAsTheBeepSettingAllows) {
    struct Case {
        int beep;
        std::vector<std::string> heard;  // after cues 1, 2, 4 and 8, in that order
    };
    // Beep holds bits for cues 1, 2 and 4, while cue 8 sounds whatever Beep holds. Beep 5 sets
    // bits 1 and 4, so the warning, cue 2, stays silent.
    const Case cases[] = {
        {0, {kErrorTune}},                                       // only the start-up failure
        {5, {kErrorTune, kDoneTune, kErrorTune}},                // errors and completions
        {7, {kErrorTune, kWarningTune, kDoneTune, kErrorTune}},  // all
    };
    for (const Case& c : cases) {
        test::ProgramFixture fixture(PlainShell());
        test::WriteText(fixture.home / "DUV4W.INI", "[OPTIONS]\nBeep=" + std::to_string(c.beep) + "\n");
        ASSERT_TRUE(fixture.Start());
        for (int cue : {1, 2, 4, 8}) fixture.program->SoundCue(cue);
        EXPECT_EQ(fixture.driver.transcript().LinesStartingWith("sound"), c.heard) << "Beep=" << c.beep;
    }
}

TEST(ProgramTest, TheLogDescribesTheCurrentDriveAndType) {
    test::ProgramFixture fixture(PlainShell());
    test::WriteText(fixture.home / "DUV4W.INI", "[SETUP]\nLog=1\nDefDrive=1\n");
    ASSERT_TRUE(fixture.Start());
    // Set directly, so the log's Ix2 key shows this type number, 10.
    fixture.program->mainState.currentDiskType = disk_formats::DiskType{10};
    // No unit probe has run yet: the BIOS unit still reads 0.
    fixture.program->LogEvent(kLogAnalyzeStart);
    fixture.program->LogEvent(1);
    const std::string log = test::ReadText(fixture.home / "DUV4.LOG");
    for (const char* line : {"B=1", "C=0", "Mver=4.20.8", "Winver=a03", "Numdrv=2", "Errordrv=1",
                             "Errorphys=0", "Errdrvtyp=4", "Ix2=10", "Operation=Analyze"}) {
        // Matching with a newline on each side checks whole lines, so "B=1" cannot match a longer
        // value such as "B=10".
        EXPECT_NE(log.find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n" << log;
    }
}

TEST(ProgramTest, WithTheLogOffNothingIsWritten) {
    test::ProgramFixture fixture(PlainShell());
    ASSERT_TRUE(fixture.Start());
    // No DUV4W.INI is written, so Log keeps its default of 0.
    fixture.program->LogEvent(kLogFormatStart);
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "DUV4.LOG"));
}

}  // namespace
}  // namespace duvo::app
