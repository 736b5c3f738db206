#include "cli/analyze_command.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "browse/dos_directory_browser.h"
#include "cli/disk_info_answers.h"
#include "cli/program_command.h"
#include "format/main_dialog.h"
#include "platform/drives/drive_letter.h"

namespace duvo::cli {

namespace {

namespace md = format::main_dialog;
namespace dd = browse::dos_directory;

constexpr const char* kSortNames[] = {"name", "ext", "size", "date"};  // sort modes 0 to 3

struct DirArguments {
    char letter = 0;
    std::vector<std::string> path;  // the directories to enter, from the browser's first listing
    int sortMode = 0;
    bool reverse = false;
};

bool AnyAsksForHelp(std::span<const std::string> arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) { return AsksForHelp(a); });
}

// "A:", "A:SUB\DEEP", "a:/SUB/DEEP": the drive and the directories below it.
bool ParseDrivePath(const std::string& text, DirArguments& parsed) {
    if (text.size() < 2 || !drives::ParseDriveLetter(text.substr(0, 2), parsed.letter)) return false;
    std::string name;
    for (char c : text.substr(2) + "\\") {
        if (c != '\\' && c != '/') {
            name += c;
        } else if (!name.empty()) {
            parsed.path.push_back(name);
            name.clear();
        }
    }
    return true;
}

std::string ParseDirArguments(std::span<const std::string> arguments, DirArguments& parsed) {
    if (arguments.empty() || !ParseDrivePath(arguments[0], parsed))
        return "name the floppy drive, and a directory if you like, as in duvo dir A:\\SUB";
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--reverse") {
            parsed.reverse = true;
        } else if (name == "--sort") {
            if (i + 1 == arguments.size()) return "--sort needs a value.";
            const std::string& value = arguments[++i];
            const auto* found = std::find(std::begin(kSortNames), std::end(kSortNames), value);
            if (found == std::end(kSortNames)) return "--sort takes name, ext, size or date, not \"" + value + "\".";
            parsed.sortMode = static_cast<int>(found - std::begin(kSortNames));
        } else {
            return "there is no option \"" + name + "\".";
        }
    }
    return {};
}

// The user picks the drive in the main dialog and presses "Analyze disk"; the disk is in the drive.
int ScriptAnalyze(char letter, app::Program& program, TerminalDriver& driver, const CommandContext& context,
                  const char* command) {
    if (FloppyIndex(program, letter) < 0) {
        context.err << "duvo " << command << ": " << letter << ": is no floppy drive.\n";
        return kExitFailure;
    }
    driver.script()
        .At(format::kMainDialogTemplate.name)
        .SelectText(md::kDriveList, drives::DriveName(letter))
        .Press(md::kAnalyze);
    PrintDirectoryViews(driver);
    return kExitOk;
}

}  // namespace

int RunAnalyzeCommand(std::span<const std::string> arguments, const CommandContext& context) {
    if (AnyAsksForHelp(arguments)) {
        PrintAnalyzeUsage(context.out);
        return kExitOk;
    }
    char letter = 0;
    if (arguments.size() != 1 || !drives::ParseDriveLetter(arguments[0], letter)) {
        context.err << "duvo analyze: name the floppy drive to analyze, as in duvo analyze A:\nTry duvo help.\n";
        return kExitUsage;
    }
    return RunProgramCommand(context, [letter, &context](app::Program& program, TerminalDriver& driver) {
        return ScriptAnalyze(letter, program, driver, context, "analyze");
    });
}

int RunDirCommand(std::span<const std::string> arguments, const CommandContext& context) {
    if (AnyAsksForHelp(arguments)) {
        PrintDirUsage(context.out);
        return kExitOk;
    }
    DirArguments parsed;
    if (const std::string problem = ParseDirArguments(arguments, parsed); !problem.empty()) {
        context.err << "duvo dir: " << problem << "\nTry duvo help.\n";
        return kExitUsage;
    }
    return RunProgramCommand(
        context,
        [&parsed, &context](app::Program& program, TerminalDriver& driver) {
            const int status = ScriptAnalyze(parsed.letter, program, driver, context, "dir");
            // The browser opens where the drive's current directory is: the root, at start.
            user::DialogVisit& browser = driver.script().At(browse::kDosDirectoryTemplate.name);
            for (const std::string& name : parsed.path) browser.DoubleClickText(dd::kDisplayList, "[" + name + "]");
            browser.Press(dd::kSortByName + parsed.sortMode).Check(dd::kReverse, parsed.reverse);
            return status;
        },
        browse::kDosDirectoryTemplate.name);
}

void PrintAnalyzeUsage(std::ostream& out) {
    out << "duvo analyze X:              look at the disk in floppy drive X: as \"Analyze disk\" does and\n"
           "                             print what it holds: a message, or the directory's header and\n"
           "                             listing\n";
}

void PrintDirUsage(std::ostream& out) {
    out << "duvo dir X:[PATH] [OPTION]...  list a directory of the DOS disk in floppy drive X:, entering\n"
           "                             PATH's directories one by one as a double click does\n"
           "  --sort name|ext|size|date   sort the files by this (else by name)\n"
           "  --reverse                   in descending order\n"
           "The sort chosen is kept for the Disk Directory, as its OK button keeps it.\n";
}

}  // namespace duvo::cli
