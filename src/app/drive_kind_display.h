#pragma once

#include "engine/floppy_drive_table.h"
#include "platform/user/dialog.h"

namespace duvo::app {

// The drive-kind display of a floppy drive: its kind name ("1.44 meg drive") in a label and the icon
// of its kind, the other four icons hidden. The icons are five controls from `firstIcon` on, in
// DriveKind order (DISK5L_ICON .. DISK3E_ICON). Without a drive the label is empty and no icon shows.
void ShowDriveKindDisplay(user::Dialog& dialog, int label, int firstIcon,
                          const engine::FloppyDriveEntry* drive);

}  // namespace duvo::app
