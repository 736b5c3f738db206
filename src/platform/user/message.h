#pragma once

namespace duvo::user {

// Command ids every dialog shares, numbered as the window system numbered them.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;  // Esc sends it
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

enum class MessageKind {
    kInitDialog,  // the dialog's controls exist; set them up
    kCommand,     // a control (id) told its dialog something (notification), or a menu command
    kClose,       // the close box, or a close request sent by the program
    kSysCommand,  // an entry of the system menu (sysCommand)
    kScroll,      // a scroll bar (id) moved (scroll, value)
    kPosted,      // a message the program posted (id; value)
    kActivate,    // the window was shown and made active: what a dialog hears as the user first sees it
};

// What a control tells its dialog with a command.
enum class Notification {
    kClicked,           // a button, or a menu command
    kSelectionChanged,  // a list's selection
    kDoubleClicked,     // a list item (lists with kNotify)
    kTextChanged,       // an edit box's text
};

enum class SysCommand { kMinimize, kMaximize, kRestore, kClose };

enum class ScrollAction { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kTop, kBottom };

struct Message {
    MessageKind kind;
    int id = 0;
    Notification notification = Notification::kClicked;
    SysCommand sysCommand = SysCommand::kClose;
    ScrollAction scroll = ScrollAction::kLineDown;
    int value = 0;

    static Message Init() { return {MessageKind::kInitDialog}; }
    static Message Command(int id, Notification notification = Notification::kClicked) {
        return {MessageKind::kCommand, id, notification};
    }
    static Message Close() { return {MessageKind::kClose}; }
    static Message Activate() { return {MessageKind::kActivate}; }
    static Message System(SysCommand command) {
        return {MessageKind::kSysCommand, 0, Notification::kClicked, command};
    }
    static Message Scroll(int id, ScrollAction action, int position = 0) {
        return {MessageKind::kScroll, id, Notification::kClicked, SysCommand::kClose, action, position};
    }
    static Message Posted(int id, int value = 0) {
        return {MessageKind::kPosted,    id,   Notification::kClicked, SysCommand::kClose,
                ScrollAction::kLineDown, value};
    }
};

}  // namespace duvo::user
