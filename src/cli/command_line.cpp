/*
 * Dispatches `duvo` command lines. kCommands names each command with its summary and runner.
 * RunCommandLine matches the first argument against the table and passes the rest on. PrintUsage
 * builds the full help from the table and each command's own usage text. A bare `duvo` prints that
 * help on standard error and returns the usage status.
 */
#include "cli/command_line.h"

#include "app/about_dialog.h"
#include "cli/about_command.h"
#include "cli/analyze_command.h"
#include "cli/copy_command.h"
#include "cli/drive_command.h"
#include "cli/format_command.h"
#include "cli/setup_command.h"
#include "cli/view_command.h"

namespace duvo::cli {

namespace {

// Declared ahead because kCommands names it before its body.
int RunHelpCommand(std::span<const std::string> arguments, const CommandContext& context);

// `duvo help` lists the commands in this order, and matching tries them in the same order.
constexpr Command kCommands[] = {
    {"help", "show this text", RunHelpCommand},                         // usage
    {"about", "show the program's name and version", RunAboutCommand},  // About box
    {"drive", "show the drives; insert, eject, make and write-protect disks; map drives", RunDriveCommand},
    {"format", "format the disk in a floppy drive as \"Do Format\" does", RunFormatCommand},
    {"analyze", "tell what the disk in a floppy drive holds, as \"Analyze disk\" does", RunAnalyzeCommand},
    {"dir", "list a directory of the DOS disk or a folder of the Macintosh disk in a floppy drive", RunDirCommand},
    {"view", "show a file of the DOS disk in a floppy drive, as \"View File Contents\" does", RunViewCommand},
    {"copy", "copy a disk, or a disk to and from an image file, as \"&Start copy\" does", RunCopyCommand},
    {"setup", "show or change the options of \"DUVODisk Setup\" and the boot-file list", RunSetupCommand},
};

constexpr const char* kVersionOption = "--version";

void PrintUsage(std::ostream& out) {
    out << "Usage: duvo COMMAND [ARGUMENTS]\n"
           "       duvo help | duvo --help | duvo --version\n\nCommands:\n";
    // Names are padded to column 10, with at least two blanks after a longer one.
    for (const Command& command : kCommands) PrintUsageRow(out, command.name, 10, command.summary);
    out << "\n" << kDuvoDescription << "\n" << kExitStatusText << "\n";
    PrintDriveUsage(out);
    out << "\n";
    PrintFormatUsage(out);
    out << "\n";
    PrintCopyUsage(out);
    out << "\n";
    PrintSetupUsage(out);
    out << "\n";
    PrintAnalyzeUsage(out);
    out << "\n";
    PrintDirUsage(out);
    out << "\n";
    PrintViewUsage(out);
}

int RunHelpCommand(std::span<const std::string>, const CommandContext& context) {
    PrintUsage(context.out);
    return kExitOk;
}

}  // namespace

const char* const kDuvoDescription =
    "duvo runs the same program as the desktop DUVODisk, with the same settings (DUV4W.INI) and\n"
    "drives, but shows no windows: each command sets what a user would set and presses what a user\n"
    "would press. Messages print to standard error as \"CAPTION: text\", their line breaks shown\n"
    "as spaces; progress shows on one line of standard error when it is a terminal; what an\n"
    "operation completes with prints to standard output. Insert-disk prompts are answered OK: the\n"
    "disk must already be in the drive (duvo drive). duvo never saves the main window's choices as\n"
    "the desktop program's Exit does; settings that a dialog writes when confirmed are written.\n";

const char* const kExitStatusText =
    "Exit status: 0 when the command ended in success, 1 when it showed an error, 2 when the\n"
    "command line makes no sense.\n";

std::span<const Command> Commands() {
    return kCommands;
}

int RunCommandLine(std::span<const std::string> arguments, const CommandContext& context) {
    if (arguments.empty()) {
        // A bare `duvo` is a usage error, so its help goes to standard error.
        PrintUsage(context.err);
        return kExitUsage;
    }
    // Only a first argument is taken as help here; a later --help is left for the named command to
    // answer.
    if (AsksForHelp(arguments[0])) return RunHelpCommand({}, context);
    if (arguments[0] == kVersionOption) {
        context.out << "duvo (DUVODisk) " << app::kVersionText << "\n";
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        // The command sees only the arguments after its name.
        if (arguments[0] == command.name) return command.run(arguments.subspan(1), context);
    }
    // A first argument naming no command, --version or help option is a usage error.
    context.err << "duvo: there is no command \"" << arguments[0] << "\". Try duvo help.\n";
    return kExitUsage;
}

}  // namespace duvo::cli
