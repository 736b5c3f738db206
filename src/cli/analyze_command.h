#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// duvo analyze X: -- presses "Analyze disk" for floppy drive X: and prints what it shows.
int RunAnalyzeCommand(std::span<const std::string> arguments, const CommandContext& context);
void PrintAnalyzeUsage(std::ostream& out);

// duvo dir X:[PATH] -- the same, then walks the directory browser down PATH and sorts it.
int RunDirCommand(std::span<const std::string> arguments, const CommandContext& context);
void PrintDirUsage(std::ostream& out);

}  // namespace duvo::cli
