#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// `duvo format X: [OPTION]...`: sets the main dialog's controls as a user would and presses
// "Do Format". The information box prints what it found before it is answered; the completion text
// goes to standard output.
int RunFormatCommand(std::span<const std::string> arguments, const CommandContext& context);

void PrintFormatUsage(std::ostream& out);

}  // namespace duvo::cli
