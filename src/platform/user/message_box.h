#pragma once

#include <string>

namespace duvo::user {

enum class MessageBoxIcon { kNone, kError, kWarning, kInformation, kQuestion };  // kError: the stop sign

enum class MessageBoxButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };

// The button that closed a message box, numbered as the window system numbered them.
enum class MessageBoxButton { kNone = 0, kOk = 1, kCancel = 2, kRetry = 4, kYes = 6, kNo = 7 };

struct MessageBoxRequest {
    std::string text;  // "\n" breaks the line
    std::string caption;
    MessageBoxIcon icon = MessageBoxIcon::kNone;
    MessageBoxButtons buttons = MessageBoxButtons::kOk;
};

const char* MessageBoxIconName(MessageBoxIcon icon);        // "error"
const char* MessageBoxButtonName(MessageBoxButton button);  // "OK"

// Whether the box offers this button.
bool Offers(MessageBoxButtons buttons, MessageBoxButton button);

}  // namespace duvo::user
