/*
 * Turns a dialog into plain text lines for the terminal. Drawn gives each control its text form,
 * or an empty string for a control that is not drawn. DrawDialog keeps the visible controls that
 * have a non-empty form, groups them into rows by y and orders each row by x, under a title line.
 */
#include "cli/dialog_text.h"

#include <algorithm>
#include <vector>

#include "cli/terminal_driver.h"

namespace duvo::cli {

namespace {

// "&Analyze disk" is shown "Analyze disk".
std::string WithoutMnemonic(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An ampersand is dropped only when a character other than an ampersand follows it: "A&&B"
        // keeps the first and drops the second, giving "A&B", and a trailing ampersand stays.
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        shown += text[i];
    }
    return OneLine(shown);
}

std::string Trimmed(const std::string& text) {
    // Only spaces are trimmed; empty text, or text of spaces alone, gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Drawn(const user::Dialog& dialog, const user::ControlState& control) {
    const std::string text = WithoutMnemonic(control.text);
    switch (control.kind) {
        case user::ControlKind::kText:
            return text;
        case user::ControlKind::kGroupBox:
            return "-- " + Trimmed(text) + " --";
        case user::ControlKind::kPushButton:
            // An owner-drawn button has no text form, so DrawDialog leaves it out.
            return (control.style & user::kOwnerDrawn) ? std::string() : "<" + text + ">";
        case user::ControlKind::kCheckBox:
            return std::string(control.checked ? "[x] " : "[ ] ") + text;
        case user::ControlKind::kRadioButton:
            return std::string(control.checked ? "(o) " : "( ) ") + text;
        case user::ControlKind::kEdit:
            // Edit text is shown raw, ampersands included, unlike captions.
            return "[" + control.text + "]";
        case user::ControlKind::kListBox:
        case user::ControlKind::kDropDownList:
            return "[" + Trimmed(dialog.Item(control.id, control.selection)) + "]";
        default:
            return {};
    }
}

}  // namespace

std::string DrawDialog(const user::Dialog& dialog) {
    // Controls less than a text line apart in height share a row.
    constexpr int kRowHeight = 8;
    std::vector<const user::ControlState*> visible;
    for (const user::ControlState& control : dialog.controls()) {
        if (control.visible && !Drawn(dialog, control).empty()) visible.push_back(&control);
    }
    std::stable_sort(visible.begin(), visible.end(),
                     [](const user::ControlState* a, const user::ControlState* b) { return a->y < b->y; });
    std::vector<std::vector<const user::ControlState*>> rows;
    for (const user::ControlState* control : visible) {
        // A row is measured from its first, topmost control, not chained: with kRowHeight 8,
        // controls at y 10, 15 and 18 give rows {10, 15} and {18}, since 18 >= 10 + 8.
        if (rows.empty() || control->y >= rows.back().front()->y + kRowHeight) rows.emplace_back();
        rows.back().push_back(control);
    }
    std::string drawing = dialog.title() + "\n";
    for (auto& row : rows) {
        std::stable_sort(
            row.begin(), row.end(),
            [](const user::ControlState* a, const user::ControlState* b) { return a->x < b->x; });
        for (const user::ControlState* control : row) drawing += "  " + Drawn(dialog, *control);
        drawing += "\n";
    }
    return drawing;
}

}  // namespace duvo::cli
