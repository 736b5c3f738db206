/*
 * Builds the text of a bash completion script for duvo from the command table. Each command's
 * usage, got by running it with --help, is scanned for its options and their arguments, and
 * CommandArm turns these into one arm of a case on the command word. DuvoBashCompletion wraps the
 * arms in the _duvo function. That function offers the command names at the first word, the values
 * of an option's argument right after that option, and the command's options when the current word
 * starts with a minus.
 */
#include "packaging/bash_completion.h"

#include <algorithm>

#include "packaging/command_usage.h"

namespace duvo::packaging {

namespace {

// Words are joined by single spaces with none at either end: {"a", "b"} gives "a b", and an empty
// list gives "".
std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// The case arm of one command: the values of its options' arguments, then its options.
std::string CommandArm(const cli::Command& command) {
    const std::string usage = UsageOf(command);
    // The help command's usage is the whole of duvo help, so no options are taken from it. Every
    // arm still ends up offering --help, which is added here once if the usage lacks it.
    std::vector<std::string> options = IsHelpCommand(command) ? std::vector<std::string>{} : OptionsIn(usage);
    if (std::find(options.begin(), options.end(), "--help") == options.end()) options.push_back("--help");
    std::string arm = std::string("        ") + command.name + ")\n";
    std::string files;
    std::string values;
    if (!IsHelpCommand(command)) {
        for (const OptionArgument& argument : OptionArgumentsIn(usage)) {
            if (argument.kind == ArgumentKind::kFile) {
                // File options are joined with | into one bash pattern: two file options --a and
                // --b give "--a|--b) return ;;".
                files += (files.empty() ? "" : "|") + argument.option;
            } else {
                // Each word option gets an arm of its own: an argument written "on|off" after --x
                // gives "--x) _duvo_reply 'on off'; return ;;".
                values += "                " + argument.option + ") _duvo_reply '" + Joined(argument.words) +
                          "'; return ;;\n";
            }
        }
    }
    // A command with neither kind of argument gets no inner case on $prev.
    if (!files.empty() || !values.empty()) {
        arm += "            case $prev in\n";
        // A file: the shell's own completion, as for any word the script leaves alone.
        if (!files.empty()) arm += "                " + files + ") return ;;\n";
        arm += values + "            esac\n";
    }
    // This only sets options; the reply is made after the outer case, and only when the current
    // word starts with a minus.
    arm += "            options='" + Joined(options) + "' ;;\n";
    return arm;
}

}  // namespace

std::string DuvoBashCompletion() {
    std::vector<std::string> names;
    std::string arms;
    for (const cli::Command& command : cli::Commands()) {
        names.push_back(command.name);
        arms += CommandArm(command);
    }
    // A command word not in the table hits "*) return". "complete -o default" makes bash fall back
    // to its own file-name completion whenever _duvo leaves COMPREPLY empty.
    return "# bash completion for duvo, made from its commands and their usage (duvo help).\n"
           "\n"
           "_duvo_reply() {\n"
           "    mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\")\n"
           "}\n"
           "\n"
           "_duvo() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options\n"
           "    COMPREPLY=()\n"
           "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
           "        _duvo_reply '" +
           Joined(names) +
           " --help --version'\n"
           "        return\n"
           "    fi\n"
           "    case ${COMP_WORDS[1]} in\n" +
           arms +
           "        *) return ;;\n"
           "    esac\n"
           "    if [[ $cur == -* ]]; then _duvo_reply \"$options\"; fi\n"
           "}\n"
           "\n"
           "complete -o default -F _duvo duvo\n";
}

}  // namespace duvo::packaging
