#include "app/about_dialog.h"

namespace duvo::app {

namespace {

constexpr int kOkButton = 101;
constexpr int kVersion = 102;

using user::ControlKind;

constexpr user::ControlTemplate kAboutControls[] = {
    {110, ControlKind::kIcon, kApplicationIcon, 12, 10, 20, 20},                     // the disk
    {111, ControlKind::kText, "DUVODisk", 44, 10, 140, 10},                          // name
    {112, ControlKind::kText, "Floppy Disk Formatter and Copier", 44, 22, 140, 10},  // what it is
    {113, ControlKind::kText, "Version", 44, 34, 30, 10},                            // label
    {kVersion, ControlKind::kText, "", 76, 34, 60, 10},                              // set at start
    {114, ControlKind::kEtchedLine, "", 8, 50, 180, 1},                              // divider
    {115, ControlKind::kText, "DUVODisk for Linux, by the DUVODisk developers.", 8, 56, 180, 10},  // banner
    {116, ControlKind::kText, "Formats, copies, analyses and browses floppy disks.", 8, 68, 180, 10},
    {kOkButton, ControlKind::kPushButton, "&OK", 74, 86, 48, 14, user::kDefault | user::kTabStop},  // closes
};

}  // namespace

const user::DialogTemplate kAboutTemplate = {
    "ABOUT", "About DUVODisk", 40, 30, 196, 108, user::kVisibleDialog | user::kModalFrame | user::kSystemMenu,
    nullptr, kAboutControls};

bool ABOUT(Program&, user::Dialog& dialog, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            dialog.SetText(kVersion, kVersionText);
            return true;
        case user::MessageKind::kCommand:
            if (message.id != kOkButton) return false;
            dialog.End(kOkButton);
            return true;
        default:
            return false;
    }
}

void ShowAboutBox(Program& program) {
    program.RunModal(kAboutTemplate, ABOUT);
}

}  // namespace duvo::app
