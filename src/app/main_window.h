#pragma once

#include "app/program.h"
#include "platform/user/window.h"

namespace duvo::app {

inline constexpr const char* kMainWindowClass = "DUVClass";
inline constexpr const char* kStartUpCaption = "DUVODisk v4.2";
// Posted once by start-up: the main window creates the dialogs from within the message loop.
inline constexpr int kCreateDialogsCommand = 105;

// The invisible main window's procedure: command 105 creates the status box and the main dialog;
// a close request runs the shutdown; the system close command ends the loop without it.
bool MAINWNDPROC(Program& program, user::Window& window, const user::Message& message);

// The orderly end: the main dialog's choices saved, the machine released, the dialogs destroyed, the
// help closed when it was opened, and the quit message posted.
void ShutDown(Program& program);

}  // namespace duvo::app
