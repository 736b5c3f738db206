#pragma once

#include <string>
#include <utility>

#include "platform/user/message.h"

namespace duvo::user {

class Dialog;

// One thing a user does to a dialog.
struct UserInput {
    enum class Kind {
        kPress,        // click a button (a check box toggles, a radio button checks itself)
        kCheck,        // click a check box only when its state differs from `value`
        kType,         // replace an edit box's text, cut at a line break and to its limit
        kSelect,       // choose list item `value`
        kSelectText,   // choose the list item whose text is `text`
        kDoubleClick,  // double-click list item `value`
        kDoubleClickText,  // double-click the list item whose text is `text`
        kDoubleClickStart,  // double-click the first list item that begins with `text`, in any case
        kEnter,        // press Enter: the default button
        kEscape,       // press Esc: the cancel command
        kClose,        // the close box
        kSysCommand,   // an entry of the system menu
        kMenu,         // a menu command
        kScroll,       // move a scroll bar
    };

    Kind kind;
    int id = 0;
    std::string text;
    int value = 0;
    SysCommand sysCommand = SysCommand::kClose;
    ScrollAction scroll = ScrollAction::kLineDown;

    static UserInput Press(int id) { return Make(Kind::kPress, id); }
    static UserInput Check(int id, bool on) { return Make(Kind::kCheck, id, {}, on ? 1 : 0); }
    static UserInput Type(int id, std::string text) { return Make(Kind::kType, id, std::move(text)); }
    static UserInput Select(int id, int index) { return Make(Kind::kSelect, id, {}, index); }
    static UserInput SelectText(int id, std::string text) {
        return Make(Kind::kSelectText, id, std::move(text));
    }
    static UserInput DoubleClick(int id, int index) { return Make(Kind::kDoubleClick, id, {}, index); }
    static UserInput DoubleClickText(int id, std::string text) {
        return Make(Kind::kDoubleClickText, id, std::move(text));
    }
    static UserInput DoubleClickStart(int id, std::string text) {
        return Make(Kind::kDoubleClickStart, id, std::move(text));
    }
    static UserInput Enter() { return Make(Kind::kEnter); }
    static UserInput Escape() { return Make(Kind::kEscape); }
    static UserInput Close() { return Make(Kind::kClose); }
    static UserInput System(SysCommand command) {
        UserInput input = Make(Kind::kSysCommand);
        input.sysCommand = command;
        return input;
    }
    static UserInput Menu(int id) { return Make(Kind::kMenu, id); }
    static UserInput Scroll(int id, ScrollAction action, int position = 0) {
        UserInput input = Make(Kind::kScroll, id, {}, position);
        input.scroll = action;
        return input;
    }

  private:
    static UserInput Make(Kind kind, int id = 0, std::string text = {}, int value = 0) {
        UserInput input{};
        input.kind = kind;
        input.id = id;
        input.text = std::move(text);
        input.value = value;
        return input;
    }
};

// "press 105", "type 149 \"DISK1\"" ...: how a transcript names the input.
std::string DescribeInput(const UserInput& input);

// Does to the dialog what the user's input does, with the messages its procedure would receive. A
// user cannot reach a hidden or disabled control, nor an item a list does not hold: such input
// changes nothing and the answer says why (empty when the input was delivered).
std::string ApplyUserInput(Dialog& dialog, const UserInput& input);

}  // namespace duvo::user
