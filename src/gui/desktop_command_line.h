#pragma once

#include <ostream>
#include <span>
#include <string>

namespace duvo::gui {

// What `duvodisk ARGUMENTS...` asks for. Knows no Qt, so that the manual page is made from it too.
enum class DesktopRequest { kRun, kHelp, kVersion, kWrong };

struct DesktopCommandLine {
    DesktopRequest request = DesktopRequest::kRun;
    std::string disk;     // with kRun: a disk file for drive A:, for this run only; empty: none
    std::string problem;  // with kWrong: what makes no sense, for the user
};

// The arguments after the program's name, once Qt has taken its own (-platform, -style ...).
DesktopCommandLine ParseDesktopCommandLine(std::span<const std::string> arguments);

// What the desktop program is and does with its arguments, for --help and the manual page.
extern const char* const kDesktopDescription;

// duvodisk --help.
void PrintDesktopUsage(std::ostream& out);

}  // namespace duvo::gui
