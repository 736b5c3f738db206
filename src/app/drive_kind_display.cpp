/*
 * Shows a floppy drive's kind in a dialog. Each kind icon is shown only when its index equals the
 * drive's kind, and the label gets the kind's name; a null drive hides every icon and empties the
 * label.
 */
#include "app/drive_kind_display.h"

#include "disk_formats/drive_kind_table.h"

namespace duvo::app {

void ShowDriveKindDisplay(user::Dialog& dialog, int label, int firstIcon,
                          const engine::FloppyDriveEntry* drive) {
    for (int kind = 0; kind < floppy::kDriveKindCount; ++kind) {
        dialog.ShowControl(firstIcon + kind, drive && static_cast<int>(drive->driveKind) == kind);
    }
    dialog.SetText(label, drive ? disk_formats::DriveKindName(drive->driveKind) : "");
}

}  // namespace duvo::app
