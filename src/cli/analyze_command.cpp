/*
 * Implements `duvo analyze` and `duvo dir`, both ending in ScriptAnalyze choosing the drive and
 * pressing "Analyze disk". For dir, ParseDirArguments fills DirArguments and ScriptBrowsers queues
 * input for both directory browsers. The DOS browser walks down the path and the Mac browser
 * through the folders, each then sorting and printing. A browser that the arguments do not fit is
 * refused with a message.
 */
#include "cli/analyze_command.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "browse/dos_directory_browser.h"
#include "browse/mac_directory_browser.h"
#include "cli/analyze_script.h"
#include "cli/disk_info_answers.h"
#include "cli/program_command.h"
#include "platform/drives/drive_letter.h"

namespace duvo::cli {

namespace {

namespace dd = browse::dos_directory;
namespace macd = browse::mac_directory;

// The index of the name given to --sort becomes the sort mode.
constexpr const char* kSortNames[] = {"name", "ext", "size", "date"};  // sort modes 0 to 3
constexpr int kSortByExtension = 1;  // the Mac browser's "Type", which it does not offer

// What `duvo dir` asks for; ParseDirArguments refuses a command line giving both `path` and
// `folders`.
struct DirArguments {
    char letter = 0;
    std::vector<std::string> path;     // the DOS directories to enter, from the browser's first listing
    std::vector<std::string> folders;  // the Macintosh folders to enter, from the root
    int sortMode = 0;
    bool reverse = false;
};

// Any argument, not only the first, being --help or -h shows the usage.
bool AnyAsksForHelp(std::span<const std::string> arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) { return AsksForHelp(a); });
}

std::vector<std::string> FolderNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Empty pieces are dropped: "A//B/" gives A and B, and "/" gives nothing.
    for (std::size_t slash; (slash = text.find('/', start)) != std::string::npos; start = slash + 1) {
        if (slash > start) names.push_back(text.substr(start, slash - start));
    }
    if (start < text.size()) names.push_back(text.substr(start));
    return names;
}

std::string ParseDirArguments(std::span<const std::string> arguments, DirArguments& parsed) {
    // The first argument must be the drive, with a DOS path after it if wanted.
    if (arguments.empty() || !ParseDrivePath(arguments[0], parsed.letter, parsed.path))
        return "name the floppy drive, and a directory if you like, as in duvo dir A:\\SUB";
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--reverse") {
            parsed.reverse = true;
        } else if (name == "--sort" || name == "--folder") {
            // An option that needs a value cannot be the last argument.
            if (i + 1 == arguments.size()) return name + " needs a value.";
            const std::string& value = arguments[++i];
            if (name == "--folder") {
                // A later --folder replaces the names of an earlier one rather than adding to
                // them.
                parsed.folders = FolderNames(value);
                continue;
            }
            const auto* found = std::find(std::begin(kSortNames), std::end(kSortNames), value);
            if (found == std::end(kSortNames)) return "--sort takes name, ext, size or date, not \"" + value + "\".";
            // "size" stands at index 2, so it gives mode 2.
            parsed.sortMode = static_cast<int>(found - std::begin(kSortNames));
        } else {
            return "there is no option \"" + name + "\".";
        }
    }
    if (!parsed.path.empty() && !parsed.folders.empty())
        return "a DOS directory (A:PATH) and Macintosh folders (--folder) cannot both be listed.";
    return {};
}

// The walk through the DOS browser: down the path, then the sort.
void ScriptDosWalk(TerminalDriver& driver, const DirArguments& parsed) {
    // The browser opens where the drive's current directory is: the root, at start.
    user::DialogVisit& browser = driver.script().At(browse::kDosDirectoryTemplate.name);
    // Each directory is entered by double-clicking the list line that starts with its bracketed
    // name, such as "[SUB]".
    for (const std::string& name : parsed.path) browser.DoubleClickStart(dd::kDisplayList, "[" + name + "]");
    // The button pressed is kSortByName plus the mode, then Reverse is set to the flag.
    browser.Press(dd::kSortByName + parsed.sortMode).Check(dd::kReverse, parsed.reverse);
}

// The walk through the Mac browser: into each folder by its name, ".." to the parent, then the sort.
void ScriptMacWalk(TerminalDriver& driver, const DirArguments& parsed) {
    user::DialogVisit& browser = driver.script().At(browse::kMacDirectoryTemplate.name);
    for (const std::string& name : parsed.folders) {
        // A Mac entry starts with its name padded or cut by MacNameField, so the same text is the
        // prefix to match; ".." matches the parent entry.
        browser.DoubleClickStart(macd::kDisplayList, name == ".." ? browse::kMacParentText : browse::MacNameField(name));
    }
    browser.Press(macd::kSortByName + parsed.sortMode).Check(macd::kReverse, parsed.reverse);
}

// Each browser that fits what the command line asks for is walked and printed; the other is refused.
void ScriptBrowsers(TerminalDriver& driver, const DirArguments& parsed) {
    // The drive as "A:", used only in the refusal messages.
    const std::string drive = std::string(1, parsed.letter) + ":";
    // Input is queued for both browsers, and whichever one the disk opens finds its own answer.
    if (parsed.folders.empty()) {
        ScriptDosWalk(driver, parsed);
        driver.PrintWhenSettled(browse::kDosDirectoryTemplate.name);
    } else {
        RefuseDialog(driver, browse::kDosDirectoryTemplate.name,
                     "duvo dir: " + drive + " holds a DOS disk: name its directories as in duvo dir " + drive +
                         "\\SUB; --folder is for Macintosh disks.");
    }
    if (!parsed.path.empty()) {
        RefuseDialog(driver, browse::kMacDirectoryTemplate.name,
                     "duvo dir: " + drive + " holds a Macintosh disk: name its folders with --folder NAME/NAME.");
    } else if (parsed.sortMode == kSortByExtension) {
        RefuseDialog(driver, browse::kMacDirectoryTemplate.name,
                     "duvo dir: " + drive + " holds a Macintosh disk, whose files sort by name, size or date; "
                     "--sort ext is for DOS disks.");
    } else {
        ScriptMacWalk(driver, parsed);
        driver.PrintWhenSettled(browse::kMacDirectoryTemplate.name);
    }
}

}  // namespace

int RunAnalyzeCommand(std::span<const std::string> arguments, const CommandContext& context) {
    if (AnyAsksForHelp(arguments)) {
        PrintAnalyzeUsage(context.out);
        return kExitOk;
    }
    char letter = 0;
    // Exactly one argument, and it must be a drive letter.
    if (arguments.size() != 1 || !drives::ParseDriveLetter(arguments[0], letter)) {
        context.err << "duvo analyze: name the floppy drive to analyze, as in duvo analyze A:\nTry duvo help.\n";
        return kExitUsage;
    }
    return RunProgramCommand(context, [letter, &context](app::Program& program, TerminalDriver& driver) {
        PrintDirectoryViews(driver);
        return ScriptAnalyze(letter, program, driver, context, "analyze");
    });
}

int RunDirCommand(std::span<const std::string> arguments, const CommandContext& context) {
    if (AnyAsksForHelp(arguments)) {
        PrintDirUsage(context.out);
        return kExitOk;
    }
    DirArguments parsed;
    // An empty problem text means the command line parsed.
    if (const std::string problem = ParseDirArguments(arguments, parsed); !problem.empty()) {
        context.err << "duvo dir: " << problem << "\nTry duvo help.\n";
        return kExitUsage;
    }
    return RunProgramCommand(
        context,
        [&parsed, &context](app::Program& program, TerminalDriver& driver) {
            ScriptBrowsers(driver, parsed);
            return ScriptAnalyze(parsed.letter, program, driver, context, "dir");
        },
        [](app::Program&, const TerminalDriver& driver) {
            return driver.HasOpened(browse::kDosDirectoryTemplate.name) ||
                   driver.HasOpened(browse::kMacDirectoryTemplate.name);
        });
}

void PrintAnalyzeUsage(std::ostream& out) {
    out << "duvo analyze X:              look at the disk in floppy drive X: as \"Analyze disk\" does and\n"
           "                             print what it holds: a message, or the directory's header and\n"
           "                             listing (a DOS directory or a Macintosh folder)\n";
}

void PrintDirUsage(std::ostream& out) {
    out << "duvo dir X:[PATH] [OPTION]...  list a directory of the DOS disk in floppy drive X:, entering\n"
           "                             PATH's directories one by one as a double click does\n"
           "duvo dir X: --folder NAME/NAME [OPTION]...  list a folder of the Macintosh disk in X:, entering\n"
           "                             the folders one by one from the root (.. goes to the parent)\n"
           "  --sort name|ext|size|date   sort the files by this (else by name); ext: DOS disks only\n"
           "  --reverse                   in descending order\n"
           "The sort chosen is kept for the browser, as its OK button keeps it.\n";
}

}  // namespace duvo::cli
