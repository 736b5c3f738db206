#pragma once

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::copy {

// "Advanced Disk Copy Parameters" (ACOPY, DO_ACOPY): the CustomGeometry of a custom copy.
extern const user::DialogTemplate kAdvancedCopyDialogTemplate;

namespace advanced_copy {
inline constexpr int kCylindersLabel = 179;
inline constexpr int kCylinders = 88;
inline constexpr int kSizeLabel = 175;
inline constexpr int kSize = 80;
inline constexpr int kSectorsLabel = 176;
inline constexpr int kSectors = 86;
inline constexpr int kSidesLabel = 178;
inline constexpr int kSingleSided = 82;
inline constexpr int kDoubleSided = 83;
inline constexpr int kFirstSectorLabel = 177;
inline constexpr int kSide0Label = 106;
inline constexpr int kSide1Label = 174;
inline constexpr int kSide0First = 84;
inline constexpr int kSide1First = 85;
inline constexpr int kHeading = 253;
inline constexpr int kSeparator = 172;
inline constexpr int kOk = 101;
inline constexpr int kSave = 173;
inline constexpr int kCancel = 102;
inline constexpr int kHelp = 800;
inline constexpr int kHelpTopic = 811;
}  // namespace advanced_copy

bool DO_ACOPY(app::Program& program, user::Dialog& dialog, const user::Message& message);

// "Advanced...": the dialog, modal; it returns 1 however it is closed.
int OpenAdvancedCopyDialog(app::Program& program);

}  // namespace duvo::copy
