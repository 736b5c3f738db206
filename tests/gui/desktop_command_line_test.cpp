/*
 * Feeds ParseDesktopCommandLine a table of argument lists and checks the request, disk file and
 * problem text it returns for each, then checks that the usage text opens with the expected first
 * line.
 */
#include "gui/desktop_command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace duvo::gui {
namespace {

// One argument list with the request, disk file and part of the problem text it must produce.
struct Case {
    std::vector<std::string> arguments;
    DesktopRequest request;
    std::string disk;
    std::string problemPart;
};

TEST(DesktopCommandLineTest, AskedAsTheUsualConventionsHaveIt) {
    const Case cases[] = {
        {{}, DesktopRequest::kRun, "", ""},
        {{"work.img"}, DesktopRequest::kRun, "work.img", ""},
        {{"--", "-odd.img"}, DesktopRequest::kRun, "-odd.img", ""},
        {{"--", "--help"}, DesktopRequest::kRun, "--help", ""},
        {{"work.img", "--help"}, DesktopRequest::kHelp, "", ""},
        {{"-h"}, DesktopRequest::kHelp, "", ""},
        {{"--version"}, DesktopRequest::kVersion, "", ""},
        {{"--spin"}, DesktopRequest::kWrong, "", "--spin"},
        {{"a.img", "b.img"}, DesktopRequest::kWrong, "", "one disk file"},
    };
    for (const Case& c : cases) {
        const DesktopCommandLine parsed = ParseDesktopCommandLine(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(parsed.request, c.request) << shown;
        EXPECT_EQ(parsed.disk, c.disk) << shown;
        // An empty problemPart is found in any string, so the rows with "" do not check the
        // problem text.
        EXPECT_NE(parsed.problem.find(c.problemPart), std::string::npos) << shown << ": " << parsed.problem;
    }
    std::ostringstream usage;
    PrintDesktopUsage(usage);
    // rfind from position 0 only matches at the start, so this checks that the usage text begins
    // with that line.
    EXPECT_EQ(usage.str().rfind("Usage: duvodisk [FILE]\n", 0), 0u);
}

}  // namespace
}  // namespace duvo::gui
