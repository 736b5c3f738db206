/*
 * Describes the About box as a control template and gives its procedure ABOUT. ShowAboutBox runs
 * it modally through the program. ABOUT fills in the version when the box opens and ends the box
 * when OK is pressed.
 */
#include "app/about_dialog.h"

namespace duvo::app {

namespace {

namespace ad = about_dialog;
using user::ControlKind;

// The version control's text is empty in the template; kInitDialog fills it from kVersionText, the
// same constant the manual pages put in their header.
constexpr user::ControlTemplate kAboutControls[] = {
    {ad::kIcon, ControlKind::kIcon, kApplicationIcon, 12, 10, 20, 20},                         // the disk
    {ad::kName, ControlKind::kText, "DUVODisk", 44, 10, 140, 10},                              // name
    {ad::kWhatItIs, ControlKind::kText, "Floppy Disk Formatter and Copier", 44, 22, 140, 10},  // what it is
    {ad::kVersionLabel, ControlKind::kText, "Version", 44, 34, 30, 10},                        // label
    {ad::kVersion, ControlKind::kText, "", 76, 34, 60, 10},                                    // set at start
    {ad::kDivider, ControlKind::kEtchedLine, "", 8, 50, 180, 1},                               // divider
    {ad::kMaker, ControlKind::kText, "DUVODisk for Linux, by the DUVODisk developers.", 8, 56, 180,
     10},  // banner
    {ad::kPurpose, ControlKind::kText, "Formats, copies, analyses and browses floppy disks.", 8, 68, 180, 10},
    {ad::kOk, ControlKind::kPushButton, "&OK", 74, 86, 48, 14, user::kDefault | user::kTabStop},  // closes
};

}  // namespace

const user::DialogTemplate kAboutTemplate = {
    "ABOUT", "About DUVODisk", 40, 30, 196, 108, user::kVisibleDialog | user::kModalFrame | user::kSystemMenu,
    nullptr, kAboutControls};

bool ABOUT(Program&, user::Dialog& dialog, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            dialog.SetText(ad::kVersion, kVersionText);
            return true;
        case user::MessageKind::kCommand:
            // Only OK is handled. Any other command id returns false and is left to the driver.
            if (message.id != ad::kOk) return false;
            dialog.End(ad::kOk);
            return true;
        default:
            return false;
    }
}

void ShowAboutBox(Program& program) {
    // Returns once the box has ended; the value it ended with is not used.
    program.RunModal(kAboutTemplate, ABOUT);
}

}  // namespace duvo::app
