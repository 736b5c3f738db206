/*
 * Gets a command's usage by running it with --help into a string, then reads option names and
 * option arguments out of that text with regular expressions, for the completion script and manual
 * pages to use.
 */
#include "packaging/command_usage.h"

#include <algorithm>
#include <regex>
#include <span>
#include <sstream>

namespace duvo::packaging {

std::string UsageOf(const cli::Command& command) {
    std::ostringstream out;
    std::ostringstream err;
    const std::string help[] = {"--help"};
    // The command's output goes to out, which becomes the usage; whatever it writes to err is
    // dropped.
    const cli::CommandContext context{{}, {}, {}, out, err, false};
    command.run(std::span<const std::string>(help), context);
    return out.str();
}

std::vector<std::string> OptionsIn(const std::string& usage) {
    // An option is -- followed by lowercase letters, digits and hyphens. Only its first appearance
    // is kept, so the order is the order of first mention.
    static const std::regex option("--[a-z0-9][a-z0-9-]*");
    std::vector<std::string> options;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator();
         ++it) {
        const std::string found = it->str();
        if (std::find(options.begin(), options.end(), found) == options.end()) options.push_back(found);
    }
    return options;
}

std::vector<OptionArgument> OptionArgumentsIn(const std::string& usage) {
    // Group 1 is the option and group 2 its argument: FILE, PATH, or at least two words joined by
    // |. So "--x on|off" matches, but "--x on" does not.
    static const std::regex argument("(--[a-z0-9][a-z0-9-]*) (FILE|PATH|[a-z0-9]+(\\|[a-z0-9]+)+)\\b");
    std::vector<OptionArgument> arguments;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), argument); it != std::sregex_iterator();
         ++it) {
        OptionArgument found{(*it)[1].str(), ArgumentKind::kFile, {}};
        const std::string value = (*it)[2].str();
        if (value != "FILE" && value != "PATH") {
            found.kind = ArgumentKind::kWords;
            std::istringstream words(value);
            for (std::string word; std::getline(words, word, '|');) found.words.push_back(word);
        }
        // If an option appears more than once in the usage, only its first argument is kept.
        const bool known = std::any_of(arguments.begin(), arguments.end(), [&found](const OptionArgument& a) {
            return a.option == found.option;
        });
        if (!known) arguments.push_back(found);
    }
    return arguments;
}

bool IsHelpCommand(const cli::Command& command) {
    return std::string_view(command.name) == "help";
}

}  // namespace duvo::packaging
