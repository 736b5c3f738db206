#pragma once

#include "app/program.h"
#include "platform/user/dialog_template.h"
#include "platform/user/menu_template.h"

namespace duvo::app {

// "DUVODisk Setup" (SETUP, DO_SETUP): the program's options, and the boot messages of a new disk.
extern const user::DialogTemplate kSetupDialogTemplate;
extern const user::MenuTemplate kBootMenu;  // BOOT_MENU: "&Boot files"

namespace setup_dialog {
inline constexpr int kBeepOnError = 116;
inline constexpr int kBeepOnWarning = 119;
inline constexpr int kBeepWhenDone = 121;
inline constexpr int kDetectOldFormat = 123;
inline constexpr int kIncludingNonDos = 164;
inline constexpr int kDiagnosticLog = 178;
inline constexpr int kLevel2Verify = 187;
inline constexpr int kSaveLabel = 124;
inline constexpr int kSaveSerial = 162;
inline constexpr int kIncrementSerial = 168;
inline constexpr int kRetryOnError = 169;
inline constexpr int kRetryCount = 125;
inline constexpr int kIgnoreCopyErrors = 188;
inline constexpr int kDoNotPrompt = 189;
inline constexpr int kDmfGapLabel = 175;
inline constexpr int kDmfGap = 185;
inline constexpr int kMessage1Label = 174;
inline constexpr int kMessage1 = 138;
inline constexpr int kMessage2Label = 176;
inline constexpr int kMessage2 = 139;
inline constexpr int kBootFromC = 177;
inline constexpr int kOk = 101;
inline constexpr int kCancel = 102;
inline constexpr int kHelp = 800;
inline constexpr int kBootFiles = 51;  // the menu's only command
inline constexpr int kHelpTopic = 804;

// The boot messages keep this many characters; BootMessageMarkup counts as written.
inline constexpr int kMessage1Length = 43;
inline constexpr int kMessage2Length = 63;
// The retry list's items; the item's index plus one is the count stored, so "10" stores 9.
inline constexpr const char* kRetryItems[] = {"1", "2", "3", "4", "5", "6", "7", "8", "10"};
}  // namespace setup_dialog

bool DO_SETUP(Program& program, user::Dialog& dialog, const user::Message& message);

// The main dialog's "&Setup...": the dialog, modal.
void OpenSetupDialog(Program& program);

}  // namespace duvo::app
