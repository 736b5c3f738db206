#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "platform/user/message_box.h"

namespace duvo::gui {

// What Esc (or the close box) answers in a message box: Cancel where the box has it, OK in a box with
// OK alone, and nothing in a box that asks Yes or No.
std::optional<user::MessageBoxButton> EscapeAnswer(user::MessageBoxButtons buttons);

// Shows the message box over its owner (none: over every window of the program) and waits for the
// answer, calling `whileWaiting` before each wait. Windows the box does not block, like the drives
// window, go on working meanwhile.
user::MessageBoxButton RunMessageBox(const user::MessageBoxRequest& request, QWidget* owner,
                                     const std::function<void(QWidget& box)>& whileWaiting);

}  // namespace duvo::gui
