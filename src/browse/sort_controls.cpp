#include "browse/sort_controls.h"

namespace duvo::browse {

namespace sc = sort_controls;

int CheckedSortMode(const user::Dialog& dialog) {
    int mode = 0;
    for (int id = sc::kFirstMode + 1; id <= sc::kLastMode; ++id) {
        if (dialog.Checked(id)) mode = id - sc::kFirstMode;
    }
    return mode;
}

void ShowSortChoice(user::Dialog& dialog, int mode, int reverse) {
    dialog.CheckRadio(sc::kFirstMode, sc::kLastMode, sc::kFirstMode + mode);
    dialog.Check(sc::kReverse, reverse != 0);
}

}  // namespace duvo::browse
