#pragma once

#include "platform/user/dialog_template.h"

namespace duvo::user::test {

// A small dialog with one control of each kind the tests need.
inline constexpr ControlTemplate kSampleControls[] = {
    {1, ControlKind::kPushButton, "&OK", 10, 80, 40, 14, kDefault},     // ends with 1
    {2, ControlKind::kPushButton, "&Cancel", 60, 80, 40, 14},           // ends with 2
    {10, ControlKind::kCheckBox, "Option", 10, 10, 60, 10},             // a check box
    {11, ControlKind::kCheckBox, "Greyed", 10, 22, 60, 10, kDisabled},  // disabled
    {12, ControlKind::kEdit, "", 10, 34, 60, 12, 0, 5},                 // five characters
    {13, ControlKind::kDropDownList, "", 80, 10, 50, 60, kSorted},      // sorted
    {14, ControlKind::kListBox, "", 80, 30, 50, 40, kHidden},           // hidden
    {20, ControlKind::kRadioButton, "One", 140, 10, 40, 10, kGroup},    // first group
    {21, ControlKind::kRadioButton, "Two", 140, 22, 40, 10},
    {22, ControlKind::kRadioButton, "Three", 140, 34, 40, 10, kGroup},  // second group
    {30, ControlKind::kText, "Label", 10, 50, 60, 10},                  // static text
};

inline constexpr DialogTemplate kSample = {"SAMPLE", "Sample",       0, 0, 200, 100, kVisibleDialog,
                                           nullptr,  kSampleControls};

}  // namespace duvo::user::test
