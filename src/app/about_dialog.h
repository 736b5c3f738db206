#pragma once

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::app {

inline constexpr const char* kVersionText = "4.20.8";

// The About box: the program's name, what it is, its version and who made it.
extern const user::DialogTemplate kAboutTemplate;

namespace about_dialog {
inline constexpr int kOk = 101;
inline constexpr int kVersion = 102;
inline constexpr int kIcon = 110;
inline constexpr int kName = 111;
inline constexpr int kWhatItIs = 112;
inline constexpr int kVersionLabel = 113;
inline constexpr int kDivider = 114;
inline constexpr int kMaker = 115;
inline constexpr int kPurpose = 116;
}  // namespace about_dialog

// Its procedure: sets the version text; "&OK" closes it.
bool ABOUT(Program& program, user::Dialog& dialog, const user::Message& message);

// Shows the About box over the main dialog.
void ShowAboutBox(Program& program);

}  // namespace duvo::app
