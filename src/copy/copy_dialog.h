#pragma once

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::copy {

// "Copy Disk" (COPY, DO_COPY): where copies are set up and started.
extern const user::DialogTemplate kCopyDialogTemplate;

namespace copy_dialog {
inline constexpr int kSourceGroup = 1001;
inline constexpr int kSourceList = 180;
inline constexpr int kSourceKind = 181;
inline constexpr int kFirstSourceIcon = 700;  // + DriveKind
inline constexpr int kCopyFromFile = 172;
inline constexpr int kAdvancedBox = 72;
inline constexpr int kAdvanced = 71;
inline constexpr int kTargetGroup = 1041;
inline constexpr int kTargetList = 182;
inline constexpr int kTargetKind = 183;
inline constexpr int kFirstTargetIcon = 710;  // + DriveKind
inline constexpr int kCopyToFile = 171;
inline constexpr int kAlwaysReformat = 73;
inline constexpr int kViaLabel = 1091;
inline constexpr int kViaList = 184;
inline constexpr int kArrow = 148;
inline constexpr int kSeparator = 1101;
inline constexpr int kStartCopy = 101;
inline constexpr int kClose = 102;
inline constexpr int kHelp = 800;
inline constexpr int kHelpTopic = 808;
}  // namespace copy_dialog

bool DO_COPY(app::Program& program, user::Dialog& dialog, const user::Message& message);

// The main dialog's "Copy disk...": the copy dialog, modal until "&Close".
void OpenCopyDialog(app::Program& program);

}  // namespace duvo::copy
