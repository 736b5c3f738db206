/*
 * Runs the setup command in-process through RunCommandLine, using a temporary folder as home, and
 * checks what it prints and what it leaves in DUV4W.INI there. With no options it prints each
 * option as the dialogs show it and writes no file. With options it writes what the dialogs' OK
 * writes and keeps whatever the file held before. A bad value or an unknown option is a usage
 * error that names the allowed range and writes nothing. Each test gets a fresh fixture, and each
 * call to Duvo starts from empty output streams.
 */
#include "cli/setup_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/setup_keys.h"
#include "support/temp_folder.h"

namespace duvo::cli {
namespace {

class SetupCommandTest : public ::testing::Test {
  protected:
    // Puts "setup" before the arguments and empties both streams, so each expectation sees only
    // this run's output.
    int Duvo(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "setup");
        out.str("");
        err.str("");
        return RunCommandLine(arguments, CommandContext{home.path(), {}, home.path(), out, err, false});
    }
    std::filesystem::path SettingsFile() const { return home / "DUV4W.INI"; }
    // Gives "(none)" when the file is missing, so a test can tell no file apart from an empty one.
    std::string Settings() const {
        return std::filesystem::exists(SettingsFile()) ? test::ReadText(SettingsFile()) : "(none)";
    }

    test::TempFolder home;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SetupCommandTest, PrintsTheOptionsAsTheDialogsShowThemAndWritesNothing) {
    ASSERT_EQ(Duvo({}), kExitOk) << err.str();
    EXPECT_EQ(
        out.str(),
        "Beep on error: off\nBeep on warning: off\nBeep when done: off\nDetect old formatting: on\n"
        "(Including non-DOS): on\nDiagnostic log: off\nLevel 2 verify: off\nSave last volume label: off\n"
        "Save last serial number: off\nIncrement serial #: off\nRe-try on error: on, 5\n"
        "Ignore copy errors: off\nDo not prompt: off\nDMF gap (5 to 16): 16\n"
        "Msg 1: B o o t i n g  S y s t e m . . .~^\n"
        "Msg 2: Non-system disk or boot error,~^^Replace disk and re-boot.~^\n"
        "Always boot from C: drive: off\n"
        "File 1: on  IO.SYS\nFile 2: on  MSDOS.SYS\nFile 3: on  COMMAND.COM\nFile 4: off AUTOEXEC.BAT\n"
        "File 5: off CONFIG.SYS\nFile 6: off \nFile 7: off \nFile 8: off \n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Settings(), "(none)");

    // A stored Retry=-3 shows as "off, 3": the retry is off and the count 3 is kept. While Detect
    // old formatting is off, its non-DOS box shows as greyed.
    test::WriteText(SettingsFile(), "[OPTIONS]\nRetry=-3\nDetectOldFormat=0\n");
    ASSERT_EQ(Duvo({}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("\nDetect old formatting: off\n(Including non-DOS): on (greyed)\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\nRe-try on error: off, 3\n"), std::string::npos) << out.str();
}

// After `duvo setup ...` the file holds what a user's OK writes, in its order.
TEST_F(SetupCommandTest, WritesWhatTheDialogsOkWrites) {
    // --retry 10 ends up in the file as Retry=9, and a 50-character --msg1 is cut to 43 characters
    // with a warning on standard error. Every other line matches the first-OK text.
    ASSERT_EQ(Duvo({"--retry", "10", "--msg1", std::string(50, 'M')}), kExitOk) << err.str();
    std::string expected = test::kFirstSetupOk;
    // The length 7 covers "Retry=5"; the 34 below is the length of the default message 1 that the
    // 43 M's replace.
    expected.replace(expected.find("Retry=5"), 7, "Retry=9");
    expected.replace(expected.find("B o o t i n g  S y s t e m . . .~^"), 34, std::string(43, 'M'));
    EXPECT_EQ(Settings(), expected);
    EXPECT_EQ(err.str(), "duvo setup: --msg1 keeps its first 43 characters.\n");
    EXPECT_EQ(out.str(), "");

    // What was in the file stays as it was.
    test::WriteText(SettingsFile(), "; mine\n[MINE]\nA=b\n");
    // The file now holds only the user's own text, so the earlier Retry=9 and long message are
    // gone. The result is the old text, a blank line, then the whole first-OK text with only
    // NoPrompt changed.
    ASSERT_EQ(Duvo({"--no-prompt", "on"}), kExitOk) << err.str();
    expected = test::kFirstSetupOk;
    expected.replace(expected.find("NoPrompt=0"), 10, "NoPrompt=1");
    EXPECT_EQ(Settings(), "; mine\n[MINE]\nA=b\n\n" + expected);
}

// Each case starts from its own settings text, and the check is only that every listed key line
// appears. Some cases show one option changing another, as in --detect-old off also writing
// DetectNonDOS=1.
TEST_F(SetupCommandTest, EachOptionSetsItsControl) {
    const struct {
        std::vector<std::string> arguments;
        const char* before;  // the settings file first
        std::vector<std::string> written;
    } cases[] = {
        {{"--beep", "5"}, "", {"Beep=5"}},
        {{"--beep", "0"}, "[OPTIONS]\nBeep=7\n", {"Beep=0"}},
        {{"--detect-old", "off"}, "", {"DetectOldFormat=0", "DetectNonDOS=1"}},
        // The box is reached by checking "Detect old formatting" on the way, then unchecking it again.
        {{"--non-dos", "off"}, "[OPTIONS]\nDetectOldFormat=0\n", {"DetectOldFormat=0", "DetectNonDOS=0"}},
        {{"--non-dos", "off", "--detect-old", "on"},
         "[OPTIONS]\nDetectOldFormat=0\n",
         {"DetectOldFormat=1", "DetectNonDOS=0"}},
        {{"--log", "on", "--level2", "on"}, "", {"Log=1", "VerifyLevel2=1"}},
        {{"--keep-label", "on", "--keep-serial", "on", "--increment-serial", "on"},
         "",
         {"KeepLabel=1", "KeepSerial=1", "IncrementSerial=1"}},
        {{"--retry", "3"}, "", {"Retry=3"}},
        {{"--retry", "off"}, "[OPTIONS]\nRetry=3\n", {"Retry=-3"}},
        {{"--retry", "8"}, "[OPTIONS]\nRetry=-3\n", {"Retry=8"}},
        {{"--ignore-copy-errors", "on", "--no-prompt", "on"}, "", {"IgnoreErrors=1", "NoPrompt=1"}},
        {{"--dmf-gap", "5"}, "", {"DMFGAP=5"}},
        {{"--msg2", "Bye~^"}, "", {"Bootmsg2=Bye~^"}},
        {{"--boot-from-c", "on"}, "[CUSTOM]\nBootBase=1\n", {"BootFromC=129"}},
        {{"--boot-from-c", "off"}, "[CUSTOM]\nBootFromC=128\n", {"BootFromC=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::filesystem::remove(SettingsFile());
        // An empty before text leaves the file absent, so the command starts from its defaults.
        if (*c.before) test::WriteText(SettingsFile(), c.before);
        ASSERT_EQ(Duvo(c.arguments), kExitOk) << err.str();
        const std::string text = Settings();
        // Wrapping the key in newlines makes it match a whole line only, so "Beep=5" would not
        // match a line such as "Beep=50".
        for (const std::string& key : c.written)
            EXPECT_NE(text.find("\n" + key + "\n"), std::string::npos) << key << " in\n" << text;
    }
}

// Each case must exit with kExitUsage, name its problem on standard error, and leave no settings
// file. 10 is a valid retry count while 9 and 11 are not.
TEST_F(SetupCommandTest, BadValuesAreUsageErrorsThatNameTheRange) {
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{"--retry", "9"}, "--retry takes a number from 1 to 8, or 10, or off."},
        {{"--retry", "11"}, "--retry takes a number from 1 to 8, or 10, or off."},
        {{"--retry", "many"}, "--retry takes a number from 1 to 8, or 10, or off."},
        {{"--beep", "9"}, "--beep takes a number from 0 to 7."},
        {{"--beep", "loud"}, "--beep takes a number from 0 to 7."},
        {{"--dmf-gap", "4"}, "--dmf-gap takes a number from 5 to 16."},
        {{"--log", "yes"}, "--log takes on or off."},
        {{"--boot-count", "9"}, "--boot-count takes a number from 0 to 8."},
        {{"--boot-files", "A,B,C,D,E,F,G,H,I"}, "--boot-files takes at most 8 names."},
        {{"--msg1", "two\nlines"}, "--msg1 is one line"},
        {{"--colour", "blue"}, "there is no option \"--colour\"."},
        {{"--log"}, "--log needs a value."},
        {{"on"}, "there is no option \"on\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(Duvo(c.arguments), kExitUsage);
        EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
        EXPECT_EQ(Settings(), "(none)");
    }
}

// Setting only boot files writes just the [CUSTOM] section. Names longer than 12 characters are
// cut with a warning, a name that is not plain 8.3 gets a second warning, and the unused slots up
// to BootFile8 are written empty.
TEST_F(SetupCommandTest, TheBootFileListIsWrittenWithoutTheSetupKeys) {
    ASSERT_EQ(
        Duvo({"--boot-files", "IBMBIO.COM,IBMDOS.COM,COMMAND.COM,LONGFILENAME.TXT", "--boot-count", "3"}),
        kExitOk)
        << err.str();
    EXPECT_EQ(Settings(),
              "[CUSTOM]\nBootFile1=IBMBIO.COM\nBootFile2=IBMDOS.COM\nBootFile3=COMMAND.COM\n"
              "BootFile4=LONGFILENAME\nBootFile5=\nBootFile6=\nBootFile7=\nBootFile8=\nNumBootFiles=3\n");
    EXPECT_EQ(err.str(),
              "duvo setup: \"LONGFILENAME.TXT\" keeps its first 12 characters.\n"
              "duvo setup: \"LONGFILENAME\" is no plain 8.3 name; a format will not find it.\n");

    // The count alone keeps the names; the names alone keep the checks.
    ASSERT_EQ(Duvo({"--boot-count", "1"}), kExitOk) << err.str();
    EXPECT_NE(Settings().find("BootFile2=IBMDOS.COM\n"), std::string::npos);
    EXPECT_NE(Settings().find("NumBootFiles=1\n"), std::string::npos);
    // Only the names are given, so the count stays 1 and the slots after the two names become
    // empty.
    ASSERT_EQ(Duvo({"--boot-files", "IO.SYS,MSDOS.SYS"}), kExitOk) << err.str();
    EXPECT_NE(Settings().find("BootFile3=\n"), std::string::npos);
    EXPECT_NE(Settings().find("NumBootFiles=1\n"), std::string::npos);
    // No Retry key means no run here wrote the options section.
    EXPECT_EQ(Settings().find("Retry"), std::string::npos) << "the setup dialog was cancelled";
}

// Each flag only has to appear somewhere in the help printed to standard output.
TEST_F(SetupCommandTest, HelpNamesEveryOption) {
    ASSERT_EQ(Duvo({"--help"}), kExitOk);
    for (const char* flag :
         {"--beep", "--detect-old", "--non-dos", "--log", "--level2", "--keep-label", "--keep-serial",
          "--increment-serial", "--retry", "--ignore-copy-errors", "--no-prompt", "--dmf-gap", "--msg1",
          "--msg2", "--boot-from-c", "--boot-files", "--boot-count"}) {
        EXPECT_NE(out.str().find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace duvo::cli
