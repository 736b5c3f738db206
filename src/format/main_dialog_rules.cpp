/*
 * Keeps the main dialog's controls enabled, shown and filled to match its check boxes and the
 * program's current drive and disk type. Each function reads program.mainState and the dialog's
 * checked state, writes only to the dialog, and holds no state of its own, so a call may be
 * repeated safely. In both rule functions the Macintosh type switches off the label, serial and
 * system controls. For every other type, a text control is enabled only while its "include" box is
 * checked.
 */
#include "format/main_dialog_rules.h"

#include <cstdio>

#include "app/drive_kind_display.h"
#include "app/size_text.h"
#include "disk_formats/disk_type_table.h"
#include "disk_formats/drive_kind_table.h"
#include "format/main_dialog.h"

namespace duvo::format {

namespace md = main_dialog;

namespace {

// True only for kMacType; every other type gets the DOS rules below.
bool IsMacType(const app::Program& program) {
    return program.mainState.currentDiskType == disk_formats::kMacType;
}

}  // namespace

void ApplyControlRules(const app::Program& program, user::Dialog& dialog) {
    const bool quick = dialog.Checked(md::kQuickFormat);
    const bool mac = IsMacType(program);
    // The system drive is enabled only while system files are included and the type is not
    // Macintosh.
    dialog.Enable(md::kSystemDrive, dialog.Checked(md::kIncludeSystem) && !mac);
    // Keep boot block applies only to a quick format, which takes over the disk's own layout. For
    // the same reason, the type list, the cylinder lists and secure format are disabled while
    // Quick format is checked.
    dialog.Enable(md::kKeepBootBlock, quick);
    for (int id : {md::kTypeList, md::kShortCylinders, md::kLongCylinders, md::kSecureFormat})
        dialog.Enable(id, !quick);
    if (mac) {
        // A Macintosh volume gets neither label nor serial number.
        for (int id : {md::kIncludeSerial, md::kSerial, md::kIncludeLabel, md::kLabel})
            dialog.Enable(id, false);
        // The early return stops the two lines below from re-enabling the serial and label fields.
        return;
    }
    dialog.Enable(md::kSerial, dialog.Checked(md::kIncludeSerial));
    dialog.Enable(md::kLabel, dialog.Checked(md::kIncludeLabel));
}

// Unlike ApplyControlRules, this also enables or disables the include boxes themselves. Leaving
// the Macintosh type turns all three back on, and then each text control follows its box.
void ApplyTypeRules(const app::Program& program, user::Dialog& dialog) {
    if (IsMacType(program)) {
        for (int id : {md::kSystemDrive, md::kIncludeSystem, md::kIncludeSerial, md::kSerial, md::kLabel,
                       md::kIncludeLabel}) {
            dialog.Enable(id, false);
        }
        return;
    }
    for (int id : {md::kIncludeSystem, md::kIncludeSerial, md::kIncludeLabel}) dialog.Enable(id, true);
    dialog.Enable(md::kSystemDrive, dialog.Checked(md::kIncludeSystem));
    dialog.Enable(md::kKeepBootBlock, dialog.Checked(md::kQuickFormat));
    dialog.Enable(md::kSerial, dialog.Checked(md::kIncludeSerial));
    dialog.Enable(md::kLabel, dialog.Checked(md::kIncludeLabel));
}

void ShowCylinderList(const app::Program& program, user::Dialog& dialog) {
    const disk_formats::DiskType type = program.mainState.currentDiskType;
    // Each type row names the one cylinder list it offers.
    const disk_formats::CylinderList offered = disk_formats::DiskTypeRowOf(type).cylinderList;
    // A list in kCylinderLists is shown only if it equals the offered one; all others are hidden.
    for (disk_formats::CylinderList list : disk_formats::kCylinderLists)
        dialog.ShowControl(CylinderListControl(list), list == offered);
    // The selected position is the stored count minus one, so a count of 80 selects item 79.
    dialog.Select(CylinderListControl(offered), program.catalogue.Cylinders(type) - 1);
}

void ShowTotalSize(const app::Program& program, user::Dialog& dialog) {
    dialog.SetText(md::kTotalSize,
                   app::TotalSizeText(program.catalogue.SizeK(program.mainState.currentDiskType)));
}

void ShowDriveKind(const app::Program& program, user::Dialog& dialog) {
    app::ShowDriveKindDisplay(dialog, md::kDriveKindName, md::kFirstDriveIcon, program.CurrentDrive());
}

// Without a current drive the list stays empty, but Select is still called with `position`.
void FillTypeList(const app::Program& program, user::Dialog& dialog, int position) {
    dialog.ClearList(md::kTypeList);
    if (const engine::FloppyDriveEntry* drive = program.CurrentDrive()) {
        // Items are added in TypeAt order, so list position i stands for TypeAt(driveKind, i).
        for (int i = 0; i < disk_formats::TypeCount(drive->driveKind); ++i) {
            dialog.AddItem(md::kTypeList,
                           disk_formats::DiskTypeName(disk_formats::TypeAt(drive->driveKind, i)));
        }
    }
    dialog.Select(md::kTypeList, position);
}

}  // namespace duvo::format
