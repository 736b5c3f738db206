/*
 * Tests the top-level `duvo` command line in-process: about, help, --version, each command's
 * --help, and the exit codes for success, usage errors and failure. The fixture runs every call
 * with a temporary home folder, which is also the current folder, unless a test passes a problem
 * text instead of a home. It clears both streams before each call, so each check sees one
 * command's output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/temp_folder.h"

namespace duvo::cli {
namespace {

class DuvoCommandTest : public ::testing::Test {
  protected:
    // When a test passes neither a home path nor a problem, the fixture's folder becomes the home;
    // passing only a problem text, as the exit-status test does, runs with no home.
    int Duvo(std::vector<std::string> arguments, std::filesystem::path homePath = {},
             std::string problem = {}) {
        out.str("");
        err.str("");
        if (homePath.empty() && problem.empty()) homePath = home.path();
        return RunCommandLine(arguments, CommandContext{homePath, problem, home.path(), out, err, false});
    }

    test::TempFolder home;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DuvoCommandTest, AboutPrintsTheAboutBox) {
    ASSERT_EQ(Duvo({"about"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "DUVODisk\nFloppy Disk Formatter and Copier\nVersion 4.20.8\n"
              "DUVODisk for Linux, by the DUVODisk developers.\nFormats, copies, analyses and browses floppy "
              "disks.\n");
    EXPECT_EQ(err.str(), "");
    // A command-line run is no change of the user's defaults.
    EXPECT_FALSE(std::filesystem::exists(home / "DUV4W.INI"));
}

// The same help text must come from both "help" and "--help", including the exit-status section.
TEST_F(DuvoCommandTest, HelpListsTheCommandsAndWhatTheExitStatusMeans) {
    for (const char* asked : {"help", "--help"}) {
        ASSERT_EQ(Duvo({asked}), kExitOk);
        for (const char* part :
             {"  help", "  about", "  drive", "CAPTION: text", "Exit status: 0", "--insert FILE"}) {
            EXPECT_NE(out.str().find(part), std::string::npos) << asked << ": " << part;
        }
    }
}

// The usual conventions: --version on standard output, and every command answers --help.
TEST_F(DuvoCommandTest, VersionAndEachCommandsHelp) {
    ASSERT_EQ(Duvo({"--version"}), kExitOk);
    EXPECT_EQ(out.str(), "duvo (DUVODisk) 4.20.8\n");
    // Every command Commands() lists must answer --help with exit 0, a usage line starting "duvo
    // NAME" and nothing on stderr.
    for (const Command& command : Commands()) {
        EXPECT_EQ(Duvo({command.name, "--help"}), kExitOk) << command.name << ": " << err.str();
        EXPECT_NE(out.str().find(std::string("duvo ") + command.name), std::string::npos)
            << command.name << ": " << out.str();
        EXPECT_EQ(err.str(), "") << command.name;
    }
}

TEST_F(DuvoCommandTest, ExitStatusesTellSuccessErrorAndUsage) {
    // An argument to a command that takes none, and an empty command line, are both usage errors.
    EXPECT_EQ(Duvo({"about", "now"}), kExitUsage);
    EXPECT_NE(err.str().find("takes no arguments"), std::string::npos);
    EXPECT_EQ(Duvo({}), kExitUsage);
    EXPECT_NE(err.str().find("Usage: duvo"), std::string::npos);
    // A problem text given in place of a home fails the run: stderr gets the text with a program
    // prefix, and stdout stays empty.
    EXPECT_EQ(Duvo({"about"}, {}, "Cannot make the folder /nowhere."), kExitFailure);
    EXPECT_EQ(err.str(), "DUVODisk v4.2: Cannot make the folder /nowhere.\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace duvo::cli
