#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace duvo::packaging {

// What `duvo NAME --help` prints: the command's own usage.
std::string UsageOf(const cli::Command& command);

// The options a usage names (--insert, --reformat ...), in order, each once.
std::vector<std::string> OptionsIn(const std::string& usage);

// An option's argument as the usage writes it after the option.
enum class ArgumentKind { kNone, kFile, kWords };
struct OptionArgument {
    std::string option;
    ArgumentKind kind = ArgumentKind::kNone;
    std::vector<std::string> words;  // with kWords: the values it may be ("on|off")
};
// The options whose argument is a file or folder (FILE, PATH) or one of a few words.
std::vector<OptionArgument> OptionArgumentsIn(const std::string& usage);

// The `help` command prints the whole of `duvo help`, no usage of its own.
bool IsHelpCommand(const cli::Command& command);

}  // namespace duvo::packaging
