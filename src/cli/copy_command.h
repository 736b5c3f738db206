#pragma once

#include <ostream>
#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// `duvo copy ...`: sets the copy dialog's controls and the chooser's name as a user would, then
// presses "&Start copy". Every question gets the answer its flag gives, or the safe one; a prompt the
// copy shows again after a refusal is answered Cancel, so a run never loops.
int RunCopyCommand(std::span<const std::string> arguments, const CommandContext& context);

void PrintCopyUsage(std::ostream& out);

}  // namespace duvo::cli
