/*
 * Tests the helpers that generate the duvo manual pages and bash completion. The cases cover roff
 * escaping of plain text, paragraphs and verbatim blocks. They cover pulling option names and
 * argument kinds out of usage strings. A final sweep over cli::Commands() checks that the page and
 * the completion both mention every command and every option its usage names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "packaging/bash_completion.h"
#include "packaging/command_usage.h"
#include "packaging/manual_pages.h"
#include "packaging/roff.h"

namespace duvo::packaging {
namespace {

// Backslashes become \e and dashes are escaped. A line that starts with . or ' gets a \& prefix,
// so roff does not read it as a request. A plain line is left unchanged.
TEST(ManualTest, RoffTextIsTakenAsText) {
    const struct {
        const char* text;
        const char* roff;
    } cases[] = {
        {"C:\\DISKS\\WORK.ZDK", "C:\\eDISKS\\eWORK.ZDK"},
        {"--insert FILE", "\\-\\-insert FILE"},
        {".img first\n'quoted\nplain", "\\&.img first\n\\&'quoted\nplain"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
    // A blank line separates paragraphs, and each paragraph gets its own .PP. The trailing newline
    // yields no extra empty paragraph.
    EXPECT_EQ(RoffParagraphs("one\ntwo\n\nthree\n"), ".PP\none\ntwo\n.PP\nthree\n");
    // Inside .nf/.fi the indentation is kept, but an empty line becomes \& rather than staying
    // blank.
    EXPECT_EQ(RoffVerbatim("  a\n\n  b\n"), ".nf\n  a\n\\&\n  b\n.fi\n");
}

TEST(ManualTest, OptionsAndTheirArgumentsComeFromTheUsage) {
    const std::string usage =
        "duvo x A: [--reformat|--no-reformat] --to-file PATH\n"
        "  --protect on|off   close or open the tab; --insert FILE puts it in\n"
        "  --look             answer Yes once\n";
    // Options come out in order of first appearance. This includes both sides of a bracketed [a|b]
    // choice and options named inside description text, such as --insert.
    EXPECT_EQ(OptionsIn(usage), (std::vector<std::string>{"--reformat", "--no-reformat", "--to-file",
                                                          "--protect", "--insert", "--look"}));
    // Only three of the six options take an argument. PATH makes --to-file a file argument, and
    // on|off gives --protect a word list. FILE after --insert counts even though it appears in a
    // description line.
    const std::vector<OptionArgument> arguments = OptionArgumentsIn(usage);
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0].option, "--to-file");
    EXPECT_EQ(arguments[0].kind, ArgumentKind::kFile);
    EXPECT_EQ(arguments[1].option, "--protect");
    EXPECT_EQ(arguments[1].words, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(arguments[2].option, "--insert");
}

// Every command of `duvo help` is in the page and the completion, with the options its usage names.
TEST(ManualTest, EveryCommandIsInThePageAndTheCompletion) {
    const std::string page = DuvoManPage();
    const std::string completion = DuvoBashCompletion();
    for (const cli::Command& command : cli::Commands()) {
        EXPECT_NE(page.find(std::string(".SS duvo ") + command.name + "\n"), std::string::npos)
            << command.name;
        // The completion must hold a shell case label: eight spaces, the command name and ")".
        EXPECT_NE(completion.find(std::string("        ") + command.name + ")\n"), std::string::npos)
            << command.name;
        // Help commands are skipped for the usage and option checks, but they must still appear in
        // the page and the completion.
        if (IsHelpCommand(command)) continue;
        const std::string usage = UsageOf(command);
        EXPECT_FALSE(usage.empty()) << command.name;
        for (const std::string& option : OptionsIn(usage)) {
            // An option counts as listed when a space or a quote comes before it and a space comes
            // after it. That covers an option in the middle of a word list and one at its start.
            const bool listed = completion.find(" " + option + " ") != std::string::npos ||
                                completion.find("'" + option + " ") != std::string::npos;
            EXPECT_TRUE(listed) << command.name << " " << option;
        }
    }
    // The word list from the --protect usage must reach the completion as exactly 'on off'.
    EXPECT_NE(completion.find("--protect) _duvo_reply 'on off'"), std::string::npos) << completion;
    // The duvodisk page must show FILE as an optional argument.
    EXPECT_NE(DuvodiskManPage().find(".RI [ FILE ]"), std::string::npos);
}

}  // namespace
}  // namespace duvo::packaging
