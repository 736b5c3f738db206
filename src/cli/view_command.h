#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// duvo view X:PATH -- analyzes the disk, walks the Disk Directory down PATH, double-clicks the file
// and prints the pages "View File Contents" shows.
int RunViewCommand(std::span<const std::string> arguments, const CommandContext& context);
void PrintViewUsage(std::ostream& out);

}  // namespace duvo::cli
