#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/control_template.h"

namespace duvo::user {

// The live state of one control of a dialog.
struct ControlState {
    int id;
    ControlKind kind;
    std::uint32_t style;  // the template's style bits
    int x;                // the rectangle, in dialog units; the program may move it
    int y;
    int width;
    int height;
    int limit;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    std::vector<std::string> items;
    int selection = -1;  // -1: none
    int rangeMin = 0;    // scroll bars and progress bars
    int rangeMax = 100;
    int position = 0;
};

// What changed about a control, for the driver that shows it.
enum class ControlChange {
    kText,
    kChecked,
    kEnabled,
    kVisible,
    kItems,
    kSelection,
    kPosition,
    kRectangle,
    kFocus,  // the program gave the control the focus
};

}  // namespace duvo::user
