/*
 * Window state changes and message dispatch, plus a window type that hands messages to a stored
 * procedure. Setting the title or icon, or changing visibility, reports the window to the driver
 * through WindowChanged. Send runs the subclass's procedure and, when that leaves the message
 * unhandled, the default system-command handling. Post only queues the message with the driver.
 */
#include "platform/user/window.h"

#include <utility>

#include "platform/user/user_driver.h"

namespace duvo::user {

Window::Window(UserDriver& driver, Window* owner, std::string title, std::string icon, bool visible)
    : driver_(driver), owner_(owner), title_(std::move(title)), icon_(std::move(icon)), visible_(visible) {}

void Window::SetTitle(std::string_view title) {
    title_ = title;
    driver_.WindowChanged(*this);
}

std::string Window::SetIcon(std::string_view icon) {
    std::string previous = std::exchange(icon_, std::string(icon));
    driver_.WindowChanged(*this);
    return previous;
}

void Window::Show(bool visible) {
    // Showing or hiding to the state the window already has returns early, so the driver is not
    // told of a change; SetTitle and SetIcon report even an unchanged value.
    if (visible_ == visible) return;
    visible_ = visible;
    driver_.WindowChanged(*this);
}

bool Window::Send(const Message& message) {
    if (destroyed_) return false;
    // The driver's sending_ counter stays raised for the whole call, including sends nested from
    // the procedure or default processing, so it counts sends still in progress.
    ++driver_.sending_;
    bool handled = CallProcedure(message);
    // The procedure may destroy the window while handling the message; default processing is then
    // skipped.
    if (!handled && !destroyed_) DefaultProcessing(message);
    --driver_.sending_;
    return handled;
}

void Window::Post(const Message& message) {
    driver_.PostMessage(*this, message);
}

void Window::DefaultProcessing(const Message& message) {
    if (message.kind != MessageKind::kSysCommand) return;
    switch (message.sysCommand) {
        case SysCommand::kMinimize:
            minimized_ = true;
            driver_.WindowChanged(*this);
            break;
        case SysCommand::kMaximize:
        case SysCommand::kRestore:
            minimized_ = false;
            driver_.WindowChanged(*this);
            break;
        case SysCommand::kClose:
            // A close command becomes a Close message sent back through Send, so the procedure
            // sees it first; once the window is destroyed, Send returns false and does nothing.
            Send(Message::Close());
            break;
    }
}

// Plain windows start hidden and have no owner.
PlainWindow::PlainWindow(UserDriver& driver, const WindowCreateParams& params, WindowProcedure procedure)
    : Window(driver, nullptr, params.title, params.icon, false),
      className_(params.className),
      procedure_(std::move(procedure)) {}

bool PlainWindow::CallProcedure(const Message& message) {
    // Without a procedure nothing is handled, so every message reaches default processing.
    return procedure_ && procedure_(*this, message);
}

}  // namespace duvo::user
