#pragma once

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::app {

// "DUVODisk Setup: Edit boot file list" (EDITBOOT, EDIT): the files "Include system from >>" copies.
extern const user::DialogTemplate kBootFileListTemplate;

namespace boot_file_list {
// Row 1 .. 8: its check box ("File 1:" ...) and its name.
constexpr int RowCheck(int row) {
    return 899 + row;
}
constexpr int RowName(int row) {
    return 909 + row;
}
inline constexpr int kOk = 101;
inline constexpr int kCancel = 102;
// An 8.3 name: eight, a dot and three.
inline constexpr int kNameLength = 12;
}  // namespace boot_file_list

bool EDIT(Program& program, user::Dialog& dialog, const user::Message& message);

// "&Boot files" of the setup dialog: the list, modal over it. Its OK writes at once, whatever the
// setup dialog does later.
void OpenBootFileList(Program& program, user::Dialog& setupDialog);

}  // namespace duvo::app
