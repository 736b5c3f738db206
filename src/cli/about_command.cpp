/*
 * Runs `duvo about`. A lone --help prints its usage and any other argument is refused. Otherwise
 * it scripts a press of the main dialog's About button and has the driver print the About box once
 * it opens.
 */
#include "cli/about_command.h"

#include "app/about_dialog.h"
#include "cli/program_command.h"
#include "format/main_dialog.h"

namespace duvo::cli {

int RunAboutCommand(std::span<const std::string> arguments, const CommandContext& context) {
    if (arguments.size() == 1 && AsksForHelp(arguments[0])) {
        context.out << "duvo about                   print the texts of the main window's About box: the\n"
                       "                             program's name, what it is and its version\n";
        return kExitOk;
    }
    if (!arguments.empty()) {
        context.err << "duvo about: takes no arguments.\nTry duvo help.\n";
        return kExitUsage;
    }
    return RunProgramCommand(context, [](app::Program&, TerminalDriver& driver) {
        driver.PrintWhenOpened(app::kAboutTemplate.name);
        driver.script().At(format::kMainDialogTemplate.name).Press(format::main_dialog::kAboutButton);
        return kExitOk;
    });
}

}  // namespace duvo::cli
