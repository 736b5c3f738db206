/*
 * Turns one UserInput into what a real user's act would do to a dialog: control state changes
 * first, then the dialog's procedure gets the matching command message. Helpers check that the
 * control exists, is visible and is enabled, and return a reason instead of acting when it is not;
 * an empty string means the input was delivered. DescribeInput gives the matching transcript
 * wording.
 */
#include "platform/user/user_input.h"

#include "platform/user/dialog.h"

namespace duvo::user {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Why the user cannot reach the control, or an empty string.
std::string Unreachable(const Dialog& dialog, int id) {
    const ControlState* control = dialog.Control(id);
    const std::string where = std::string(dialog.name()) + " " + std::to_string(id);
    // The checks run in this order, so a control that is both hidden and disabled reports "is
    // hidden".
    if (!control) return where + " is no control of the dialog";
    if (!control->visible) return where + " is hidden";
    if (!control->enabled) return where + " is disabled";
    return {};
}

bool IsList(const ControlState& control) {
    return control.kind == ControlKind::kListBox || control.kind == ControlKind::kDropDownList;
}

// The radio buttons that belong to the group of `index`: from the group start before it to the next.
void CheckWithinGroup(Dialog& dialog, std::size_t index) {
    const auto& controls = dialog.controls();
    // Example: with kGroup on controls 2 and 5, index 3 walks back to 2 and forward to 5, so
    // controls 2 to 4 are visited. A group start at the index itself stops the backward walk
    // there, and with no start before it the group runs from 0.
    std::size_t first = index;
    while (first > 0 && !(controls[first].style & kGroup)) --first;
    std::size_t end = index + 1;
    while (end < controls.size() && !(controls[end].style & kGroup)) ++end;
    // Only the radio buttons in the range change: the one at index is checked and the others are
    // cleared; other kinds inside the group are skipped.
    for (std::size_t i = first; i < end; ++i) {
        if (controls[i].kind == ControlKind::kRadioButton) dialog.Check(controls[i].id, i == index);
    }
}

std::string Click(Dialog& dialog, int id) {
    if (std::string problem = Unreachable(dialog, id); !problem.empty()) return problem;
    const auto& controls = dialog.controls();
    // State changes before the command goes out, so the procedure reads the new check. Only the
    // first control with the id is changed, and the command is sent for plain buttons too.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != id) continue;
        if (controls[i].kind == ControlKind::kCheckBox) dialog.Check(id, !controls[i].checked);
        if (controls[i].kind == ControlKind::kRadioButton) CheckWithinGroup(dialog, i);
        break;
    }
    dialog.Send(Message::Command(id));
    return {};
}

std::string ChooseItem(Dialog& dialog, int id, int index, bool doubleClick) {
    if (std::string problem = Unreachable(dialog, id); !problem.empty()) return problem;
    // The reachability check above guarantees that Control(id) is not null here.
    if (!IsList(*dialog.Control(id)))
        return std::string(dialog.name()) + " " + std::to_string(id) + " is no list";
    // Valid indexes run from 0 to ItemCount - 1; with three items, both 3 and -1 fail.
    if (index < 0 || index >= dialog.ItemCount(id)) {
        return std::string(dialog.name()) + " " + std::to_string(id) + " has no item " +
               std::to_string(index);
    }
    dialog.Select(id, index);
    // A double click still selects first: the procedure gets kSelectionChanged and then
    // kDoubleClicked.
    dialog.Send(Message::Command(id, Notification::kSelectionChanged));
    if (doubleClick) dialog.Send(Message::Command(id, Notification::kDoubleClicked));
    return {};
}

// The list item whose text is `text`.
std::string ChooseText(Dialog& dialog, int id, const std::string& text, bool doubleClick) {
    // A matching text goes through ChooseItem, which checks reachability itself. The check below
    // runs only when no item matched, so a hidden or disabled list is reported before a missing
    // item.
    for (int i = 0; i < dialog.ItemCount(id); ++i) {
        if (dialog.Item(id, i) == text) return ChooseItem(dialog, id, i, doubleClick);
    }
    if (std::string problem = Unreachable(dialog, id); !problem.empty()) return problem;
    return std::string(dialog.name()) + " " + std::to_string(id) + " has no item " + Quoted(text);
}

// The first list item that begins with `start`, without regard to case.
std::string ChooseStart(Dialog& dialog, int id, const std::string& start) {
    // FindPrefix gives a negative index when nothing matches, and a match is always
    // double-clicked.
    if (const int index = dialog.FindPrefix(id, start); index >= 0) return ChooseItem(dialog, id, index, true);
    if (std::string problem = Unreachable(dialog, id); !problem.empty()) return problem;
    return std::string(dialog.name()) + " " + std::to_string(id) + " has no item beginning " + Quoted(start);
}

}  // namespace

std::string DescribeInput(const UserInput& input) {
    const std::string id = std::to_string(input.id);
    switch (input.kind) {
        case UserInput::Kind::kPress:
            return "press " + id;
        case UserInput::Kind::kCheck:
            return (input.value ? "check " : "uncheck ") + id;
        case UserInput::Kind::kType:
            return "type " + id + " " + Quoted(input.text);
        case UserInput::Kind::kSelect:
            return "select " + id + " item " + std::to_string(input.value);
        case UserInput::Kind::kSelectText:
            return "select " + id + " " + Quoted(input.text);
        case UserInput::Kind::kDoubleClick:
            return "double-click " + id + " item " + std::to_string(input.value);
        case UserInput::Kind::kDoubleClickText:
            return "double-click " + id + " " + Quoted(input.text);
        case UserInput::Kind::kDoubleClickStart:
            return "double-click " + id + " item beginning " + Quoted(input.text);
        case UserInput::Kind::kEnter:
            return "Enter";
        case UserInput::Kind::kEscape:
            return "Esc";
        case UserInput::Kind::kClose:
            return "close box";
        case UserInput::Kind::kSysCommand:
            // The system command is written as its enumerator number, so kMaximize reads "system
            // command 1".
            return "system command " + std::to_string(static_cast<int>(input.sysCommand));
        case UserInput::Kind::kMenu:
            return "menu " + id;
        case UserInput::Kind::kScroll:
            return "scroll " + id;
    }
    return {};
}

std::string ApplyUserInput(Dialog& dialog, const UserInput& input) {
    switch (input.kind) {
        case UserInput::Kind::kPress:
            return Click(dialog, input.id);
        case UserInput::Kind::kCheck:
            // When the box is already in the wanted state, nothing is sent and only an unreachable
            // control is reported.
            if (dialog.Checked(input.id) == (input.value != 0)) return Unreachable(dialog, input.id);
            return Click(dialog, input.id);
        case UserInput::Kind::kType: {
            if (std::string problem = Unreachable(dialog, input.id); !problem.empty()) return problem;
            // A one-line box keeps what comes before a pasted line break, and no more than its limit.
            std::string text = input.text.substr(0, input.text.find_first_of("\r\n"));
            // Example: "DISK1\r\nX" leaves "DISK1", and a limit of 3 makes it "DIS"; a limit of 0
            // or below cuts nothing.
            const int limit = dialog.Control(input.id)->limit;
            dialog.SetText(input.id, limit > 0 ? text.substr(0, limit) : text);
            dialog.Send(Message::Command(input.id, Notification::kTextChanged));
            return {};
        }
        case UserInput::Kind::kSelect:
            return ChooseItem(dialog, input.id, input.value, false);
        case UserInput::Kind::kSelectText:
            return ChooseText(dialog, input.id, input.text, false);
        case UserInput::Kind::kDoubleClick:
            return ChooseItem(dialog, input.id, input.value, true);
        case UserInput::Kind::kDoubleClickText:
            return ChooseText(dialog, input.id, input.text, true);
        case UserInput::Kind::kDoubleClickStart:
            return ChooseStart(dialog, input.id, input.text);
        case UserInput::Kind::kEnter: {
            // DefaultButton gives 0 when there is none; otherwise Enter is a click on it, with the
            // same reachability checks.
            const int button = dialog.DefaultButton();
            if (button == 0) return std::string(dialog.name()) + " has no default button";
            return Click(dialog, button);
        }
        case UserInput::Kind::kEscape:
            // Esc sends kIdCancel without checking any control, so it works even when the dialog
            // shows no Cancel button.
            dialog.Send(Message::Command(kIdCancel));
            return {};
        case UserInput::Kind::kClose:
            dialog.Send(Message::Close());
            return {};
        case UserInput::Kind::kSysCommand:
            dialog.Send(Message::System(input.sysCommand));
            return {};
        case UserInput::Kind::kMenu:
            // A menu command is a plain command with the item id, and it is not checked against
            // the dialog's controls.
            dialog.Send(Message::Command(input.id));
            return {};
        case UserInput::Kind::kScroll:
            if (std::string problem = Unreachable(dialog, input.id); !problem.empty()) return problem;
            // value carries the position given to UserInput::Scroll.
            dialog.Send(Message::Scroll(input.id, input.scroll, input.value));
            return {};
    }
    return {};
}

}  // namespace duvo::user
