#pragma once

#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// One command of `duvo`: `duvo help` lists them, the manual page and the shell's completion are made
// from them, and each answers --help with its usage.
struct Command {
    const char* name;
    const char* summary;
    int (*run)(std::span<const std::string>, const CommandContext&);
};

std::span<const Command> Commands();

// What `duvo help` says of duvo as a whole, in paragraphs apart by blank lines.
extern const char* const kDuvoDescription;
extern const char* const kExitStatusText;

// Runs `duvo ARGUMENTS...` (the arguments after the program's name) and returns the exit code.
int RunCommandLine(std::span<const std::string> arguments, const CommandContext& context);

}  // namespace duvo::cli
