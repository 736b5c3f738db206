#pragma once

#include <span>
#include <string>

#include "cli/command_context.h"

namespace duvo::cli {

// `duvo about`: presses the main dialog's About button; the About box prints its texts.
int RunAboutCommand(std::span<const std::string> arguments, const CommandContext& context);

}  // namespace duvo::cli
