#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// `duvo drive [X: [OPTION]]`: lists the drives, or shows or changes one (the arguments after "drive").
int RunDriveCommand(std::span<const std::string> arguments, const CommandContext& context);

void PrintDriveUsage(std::ostream& out);

}  // namespace duvo::cli
