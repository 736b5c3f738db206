#pragma once

#include <functional>

#include "app/program.h"
#include "cli/command_context.h"
#include "cli/terminal_driver.h"

namespace duvo::cli {

// What a command does once the program has started: it writes down, in the driver's script, the
// controls the user sets and the buttons the user presses, and returns kExitOk (or the status of a
// problem it found itself).
using Preparation = std::function<int(app::Program& program, TerminalDriver& driver)>;

// Starts the program exactly as the desktop does (start-up sequence, drive map, settings, the main
// dialog) with the terminal driver, lets `prepare` script the user's part, runs the message loop
// until the script is done, and ends without the save-at-exit of the main dialog: a command-line run
// is no change of the user's defaults. 0 when the run showed no error, 1 when it did or could not
// start. With `doneDialog`, the run succeeds only when that dialog (the operation's completion box)
// opened: an operation the user's answers called off did not succeed either.
int RunProgramCommand(const CommandContext& context, const Preparation& prepare,
                      const char* doneDialog = nullptr);

// Whether the operation succeeded, asked when the run has ended and before the disks are put away.
using SuccessTest = std::function<bool(app::Program& program, const TerminalDriver& driver)>;
// The same, with the success of the operation told by `succeeded`.
int RunProgramCommand(const CommandContext& context, const Preparation& prepare,
                      const SuccessTest& succeeded);

// The floppy drive's index in the FloppyDriveTable, or -1.
int FloppyIndex(const app::Program& program, char letter);

}  // namespace duvo::cli
