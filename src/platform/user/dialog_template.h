#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/user/control_template.h"

namespace duvo::user {

// Style bits of a dialog.
enum DialogStyle : std::uint32_t {
    kVisibleDialog = 1u << 0,  // shown when created; otherwise hidden until the program shows it
    kSystemMenu = 1u << 1,     // a system menu and close box
    kMinimizeBox = 1u << 2,
    kModalFrame = 1u << 3,
};

// A dialog as data: what the window system built a dialog window from.
struct DialogTemplate {
    const char* name;     // the resource name, "DUV4W"
    const char* caption;  // the title bar
    int x;                // position and size in dialog units
    int y;
    int width;
    int height;
    std::uint32_t style;
    const char* menu;  // the menu template's name, or nullptr
    std::span<const ControlTemplate> controls;
    int pointSize = 8;  // of the dialog font, which sets the dialog units
};

// The template's control with this id, or nullptr.
constexpr const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

}  // namespace duvo::user
