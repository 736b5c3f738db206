#pragma once

#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// Runs `duvo ARGUMENTS...` (the arguments after the program's name) and returns the exit code.
int RunCommandLine(std::span<const std::string> arguments, const CommandContext& context);

}  // namespace duvo::cli
