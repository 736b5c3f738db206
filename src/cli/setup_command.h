#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// `duvo setup`: without options, prints the setup dialog's options and the boot-file list as they
// show them. With options, sets the controls a user would set and presses OK; what is not given keeps
// what the dialog shows.
int RunSetupCommand(std::span<const std::string> arguments, const CommandContext& context);

void PrintSetupUsage(std::ostream& out);

}  // namespace duvo::cli
