#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// `duvo drive [X: [OPTION]]`: lists the drives, or shows or changes one (the arguments after "drive").
// A change of drives is a change of the machine the program finds at start-up, so it is made with
// the program not running, on the drive map alone; the next start sees it.
int RunDriveCommand(std::span<const std::string> arguments, const CommandContext& context);

void PrintDriveUsage(std::ostream& out);

}  // namespace duvo::cli
