#pragma once

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::app {

inline constexpr const char* kVersionText = "4.20.8";

// The About box: the program's name, what it is, its version (control 102) and who made it.
extern const user::DialogTemplate kAboutTemplate;

// Its procedure: sets the version text; "&OK" (101) closes it.
bool ABOUT(Program& program, user::Dialog& dialog, const user::Message& message);

// Shows the About box over the main dialog.
void ShowAboutBox(Program& program);

}  // namespace duvo::app
