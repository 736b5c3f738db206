#pragma once

#include <span>

namespace duvo::user {

// One entry of a menu: a command (id, no items) or a popup (its items, id 0). A text starting with
// "\b" puts the popup at the right end of the menu bar.
struct MenuEntry {
    const char* text;
    int id;
    std::span<const MenuEntry> items = {};
};

// A menu bar as data, found by its resource name.
struct MenuTemplate {
    const char* name;
    std::span<const MenuEntry> entries;
};

}  // namespace duvo::user
