/*
 * Reads and writes the radio buttons and Reverse box that both directory browsers share, turning
 * them into a sort mode and flag, putting stored values back on them, and storing the choice in
 * the settings through member pointers.
 */
#include "browse/sort_controls.h"

#include <array>

namespace duvo::browse {

namespace sc = sort_controls;

int CheckedSortMode(const user::Dialog& dialog) {
    int mode = 0;
    // Starting at kFirstMode + 1 leaves mode 0 as the default when no later button is checked:
    // button 157 checked gives mode 2.
    for (int id = sc::kFirstMode + 1; id <= sc::kLastMode; ++id) {
        if (dialog.Checked(id)) mode = id - sc::kFirstMode;
    }
    return mode;
}

void ShowSortChoice(user::Dialog& dialog, int mode, int reverse) {
    dialog.CheckRadio(sc::kFirstMode, sc::kLastMode, sc::kFirstMode + mode);
    dialog.Check(sc::kReverse, reverse != 0);
}

void KeepSortChoice(app::Program& program, const user::Dialog& dialog, int app::Settings::*mode,
                    int app::Settings::*reverse) {
    program.settings.*mode = CheckedSortMode(dialog);
    program.settings.*reverse = dialog.Checked(sc::kReverse) ? 1 : 0;
    const std::array<int app::Settings::*, 2> keys = {mode, reverse};
    if (program.settingsFile) program.settingsFile->Write(program.settings, keys);
}

}  // namespace duvo::browse
