#pragma once

#include "app/program.h"
#include "recognition/recognition_result.h"
#include "platform/user/dialog_template.h"

namespace duvo::app {

// How a disk was formatted before, and whether to look at its directory first (DBOX, DO_MDIR).
extern const user::DialogTemplate kDiskInfoBoxTemplate;

namespace disk_info_box {
inline constexpr int kHeading = 106;
inline constexpr int kFirstKind = 140;  // 140 DOS, 141 non-DOS, 142 Macintosh HD, 143 OS/2 XDF
inline constexpr int kLastKind = 143;
inline constexpr int kDescription = 144;
inline constexpr int kQuestion = 150;
}  // namespace disk_info_box

inline constexpr const char* kContinueQuestion = "Do you wish to continue formatting?";

bool DO_MDIR(const recognition::RecognitionResult& result, user::Dialog& box, const user::Message& message);

// 6 (Yes), 7 (No) or 2 (Cancel or Esc).
int DiskInfoBox(Program& program, const recognition::RecognitionResult& result);

}  // namespace duvo::app
