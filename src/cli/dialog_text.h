#pragma once

#include <string>

#include "platform/user/dialog.h"

namespace duvo::cli {

// A dialog drawn as text: its caption, then its visible controls row by row, left to right:
// texts as they are, "[x] Verify" for check boxes, "(o) ..." for radio buttons, "<Do Format>" for
// buttons, "[A:]" for lists (the selected item), "[WORK]" for edit boxes, "-- Disk type --" for
// group boxes. Icons, frames and lines are left out.
std::string DrawDialog(const user::Dialog& dialog);

}  // namespace duvo::cli
