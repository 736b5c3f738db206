#pragma once

#include "app/program.h"
#include "platform/user/dialog_template.h"
#include "recognition/recognition_result.h"

namespace duvo::app {

// How a disk was formatted before, and whether to look at its directory first (DBOX, DO_MDIR).
extern const user::DialogTemplate kDiskInfoBoxTemplate;

namespace disk_info_box {
inline constexpr int kFrame = 175;
inline constexpr int kHeading = 106;
inline constexpr int kDosKind = 140;  // the kinds' radio buttons, in this order
inline constexpr int kNonDosKind = 141;
inline constexpr int kMacintoshKind = 142;
inline constexpr int kXdfKind = 143;
inline constexpr int kFirstKind = kDosKind;
inline constexpr int kLastKind = kXdfKind;
inline constexpr int kUpperDivider = 177;
inline constexpr int kLowerDivider = 178;
inline constexpr int kDescription = 144;
inline constexpr int kQuestion = 150;
}  // namespace disk_info_box

inline constexpr const char* kContinueQuestion = "Do you wish to continue formatting?";

bool DO_MDIR(const recognition::RecognitionResult& result, user::Dialog& box, const user::Message& message);

// 6 (Yes), 7 (No) or 2 (Cancel or Esc).
int DiskInfoBox(Program& program, const recognition::RecognitionResult& result);

}  // namespace duvo::app
