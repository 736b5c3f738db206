#pragma once

#include "app/program.h"
#include "platform/user/dialog.h"

namespace duvo::format {

// The rules that keep the main dialog's controls consistent with each other and with the current
// drive and disk type.

// Applied before every message once the dialog is initialised.
void ApplyControlRules(const app::Program& program, user::Dialog& dialog);
// Applied when the disk type changes.
void ApplyTypeRules(const app::Program& program, user::Dialog& dialog);
// Shows the cylinder list the current type offers, with the type's count selected, and hides the other.
void ShowCylinderList(const app::Program& program, user::Dialog& dialog);
// "Total size:\n%d k bytes" for the current type.
void ShowTotalSize(const app::Program& program, user::Dialog& dialog);
// The current drive's kind name and icon.
void ShowDriveKind(const app::Program& program, user::Dialog& dialog);
// Fills the type list with the current drive kind's types and selects `position`.
void FillTypeList(const app::Program& program, user::Dialog& dialog, int position);

}  // namespace duvo::format
