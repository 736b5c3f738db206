#pragma once

#include <string>
#include <vector>

#include "app/program.h"
#include "cli/command_context.h"
#include "cli/terminal_driver.h"

namespace duvo::cli {

// "A:", "A:SUB\DEEP", "a:/SUB/DEEP": the drive letter and the names below it, in order.
bool ParseDrivePath(const std::string& text, char& letter, std::vector<std::string>& names);

// The user picks floppy drive `letter` in the main dialog and presses "Analyze disk"; the disk is in
// the drive. kExitOk, or kExitFailure (said on standard error after "duvo COMMAND: ") when the letter
// names no floppy drive.
int ScriptAnalyze(char letter, app::Program& program, TerminalDriver& driver, const CommandContext& context,
                  const char* command);

// A browser that opens on a disk the command cannot use is refused with `message`, before it prints.
void RefuseDialog(TerminalDriver& driver, const std::string& dialogName, std::string message);

}  // namespace duvo::cli
