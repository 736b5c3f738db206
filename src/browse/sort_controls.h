#pragma once

#include "app/program.h"
#include "platform/user/dialog.h"

namespace duvo::browse {

// The sort controls both directory browsers share: radio buttons 155 to 158 for sort modes 0 to 3,
// and the "Reverse" box.
namespace sort_controls {
inline constexpr int kFirstMode = 155;
inline constexpr int kLastMode = 158;
inline constexpr int kReverse = 159;
}  // namespace sort_controls

// The mode the radio buttons choose: of modes 1, 2 and 3 tested in turn, the last one checked; none
// means 0.
int CheckedSortMode(const user::Dialog& dialog);

// The stored mode and reverse flag on the controls.
void ShowSortChoice(user::Dialog& dialog, int mode, int reverse);

// OK: the choice on the controls into the settings `mode` and `reverse`, both written in one
// replacement of the settings file.
void KeepSortChoice(app::Program& program, const user::Dialog& dialog, int app::Settings::*mode,
                    int app::Settings::*reverse);

}  // namespace duvo::browse
