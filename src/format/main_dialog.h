#pragma once

#include "app/program.h"
#include "disk_formats/disk_type_table.h"
#include "platform/floppy/drive_kind.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_template.h"
#include "platform/user/menu_template.h"

namespace duvo::format {

// The controls and commands of the main dialog.
namespace main_dialog {
inline constexpr int kDoFormat = 105;
inline constexpr int kAnalyze = 70;
inline constexpr int kCopy = 55;
inline constexpr int kSetup = 103;
inline constexpr int kExit = 102;
inline constexpr int kTypeGroup = 106;
inline constexpr int kTypeList = 200;
inline constexpr int kCylindersLabel = 107;
inline constexpr int kShortCylinders = 108;  // the short cylinder list
inline constexpr int kLongCylinders = 109;   // the long one
inline constexpr int kTotalSize = 144;
inline constexpr int kDriveGroup = 110;
inline constexpr int kDriveList = 300;
inline constexpr int kDriveKindName = 126;
inline constexpr int kFirstDriveIcon = 600;  // + DriveKind: DISK5L_ICON .. DISK3E_ICON
inline constexpr int kOptionsGroup = 113;
inline constexpr int kVerify = 115;
inline constexpr int kIncludeSystem = 117;
inline constexpr int kSystemDrive = 118;
inline constexpr int kQuickFormat = 147;
inline constexpr int kKeepBootBlock = 120;
inline constexpr int kSecureFormat = 174;
inline constexpr int kIncludeLabel = 153;
inline constexpr int kLabel = 149;
inline constexpr int kIncludeSerial = 162;
inline constexpr int kSerial = 163;
inline constexpr int kAboutButton = 100;
inline constexpr int kBanner = 122;
// The decoration beside the About button.
inline constexpr int kDecorationFrame = 119;
inline constexpr int kDecorationDisk = 127;
inline constexpr int kDecorationStretch = 128;
inline constexpr int kDecorationFloppies = 137;
// HELP_MENU: the About box, the help topics (their numbers open the topics), the end of help.
inline constexpr int kAboutMenu = 799;
inline constexpr int kFirstHelpTopic = 800;
inline constexpr int kHelpContents = 800;
inline constexpr int kHelpSetUp = 804;
inline constexpr int kHelpCopying = 808;
inline constexpr int kHelpInstalling = 809;
inline constexpr int kHelpUsing = 810;
inline constexpr int kHelpAnalyzing = 812;
inline constexpr int kLastHelpTopic = 812;
inline constexpr int kExitHelp = 813;

// The icon control of a drive kind.
constexpr int DriveIcon(floppy::DriveKind kind) {
    return kFirstDriveIcon + static_cast<int>(kind);
}
}  // namespace main_dialog

// The drop-down list that shows a cylinder list.
constexpr int CylinderListControl(disk_formats::CylinderList list) {
    return list == disk_formats::CylinderList::kShort ? main_dialog::kShortCylinders
                                                      : main_dialog::kLongCylinders;
}

extern const user::DialogTemplate kMainDialogTemplate;  // DUV4W
extern const user::MenuTemplate kHelpMenu;              // HELP_MENU

// The main dialog's procedure.
bool DODUV(app::Program& program, user::Dialog& dialog, const user::Message& message);

// What the shutdown saves of the dialog: the label and serial texts, the check marks and the system
// drive's position. The drive, the type positions and the cylinder counts are kept as they change.
void TakeExitChoices(app::Program& program, const user::Dialog& dialog);

// The main dialog as the faces hand it to the shell.
app::ShellDialogs MainDialogShell();

}  // namespace duvo::format
