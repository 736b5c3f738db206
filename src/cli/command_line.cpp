#include "cli/command_line.h"

#include "cli/drive_command.h"

namespace duvo::cli {

namespace {

struct Command {
    const char* name;
    const char* summary;
    int (*run)(std::span<const std::string>, const CommandContext&);
};

constexpr Command kCommands[] = {
    {"drive", "show the drives; insert, eject, make and write-protect disks; map drives", RunDriveCommand},
};

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "help";
}

void PrintUsage(std::ostream& out) {
    out << "Usage: duvo COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const Command& command : kCommands) out << "  " << command.name << "    " << command.summary << "\n";
    out << "\n";
    PrintDriveUsage(out);
}

}  // namespace

int RunCommandLine(std::span<const std::string> arguments, const CommandContext& context) {
    if (arguments.empty()) {
        PrintUsage(context.err);
        return kExitUsage;
    }
    if (AsksForHelp(arguments[0])) {
        PrintUsage(context.out);
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        if (arguments[0] == command.name) return command.run(arguments.subspan(1), context);
    }
    context.err << "duvo: there is no command \"" << arguments[0] << "\". Try duvo --help.\n";
    return kExitUsage;
}

}  // namespace duvo::cli
