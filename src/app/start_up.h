#pragma once

#include "app/program.h"

namespace duvo::app {

inline constexpr const char* kRealModeMessage = "ERROR: Cannot run in Windows REAL mode.";
// The drive that Program::diskForThisRun goes into.
inline constexpr char kDiskForThisRunLetter = 'A';

// What start-up asks of the platform before it goes on. A Linux process always runs in protected
// mode; a test may say otherwise.
struct StartUpPlatform {
    bool protectedMode = true;
};

// The start-up sequence up to the message loop: the window class (unless another instance registered
// it), the machine and its host bridge, the settings, the invisible main window, and command 105
// posted to it. False when the program cannot run; the user has been told why (except when the main
// window cannot be made, which ends it without a message).
bool StartProgram(Program& program, const StartUpPlatform& platform = {});

// Starts the program, runs the message loop until it ends, and releases the machine (whatever way
// the loop ended: the disks are always saved, the settings only by Exit). The exit code, 0.
int RunProgram(Program& program, const StartUpPlatform& platform = {});

}  // namespace duvo::app
