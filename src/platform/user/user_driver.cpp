/*
 * Owns every window, runs the posted-message queue and both loops, and leaves what the user sees
 * and does to the subclass hooks. Destroy only marks windows, and CollectDestroyed frees them once
 * no message is being handled. Both loops alternate between draining posted messages and asking
 * for one piece of input, and stop on a quit message or when input runs out.
 */
#include "platform/user/user_driver.h"

#include <algorithm>
#include <utility>

namespace duvo::user {

UserDriver::~UserDriver() = default;

bool UserDriver::ClassRegistered(std::string_view className) const {
    return std::find(classes_.begin(), classes_.end(), className) != classes_.end();
}

void UserDriver::RegisterClass(std::string_view className) {
    if (!ClassRegistered(className)) classes_.emplace_back(className);
}

// windows_ keeps ownership, and the raw pointer stays valid until CollectDestroyed frees the
// window.
template <typename T>
T* UserDriver::Adopt(std::unique_ptr<T> window) {
    T* raw = window.get();
    windows_.push_back(std::move(window));
    return raw;
}

Window* UserDriver::CreatePlainWindow(const WindowCreateParams& params, WindowProcedure procedure) {
    if (!CanCreateWindow(params)) return nullptr;
    PlainWindow* window = Adopt(std::make_unique<PlainWindow>(*this, params, std::move(procedure)));
    Opened(*window);
    return window;
}

Dialog* UserDriver::CreateModeless(const DialogTemplate& dialogTemplate, DialogProcedure procedure,
                                   Window* owner) {
    Dialog* dialog = Adopt(std::make_unique<Dialog>(*this, owner, dialogTemplate, std::move(procedure)));
    Opened(*dialog);
    // Opened comes before Init, so the driver records the dialog before its procedure runs. Init
    // may destroy the dialog, and then it is not shown.
    dialog->Send(Message::Init());
    if (!dialog->destroyed() && (dialogTemplate.style & kVisibleDialog)) dialog->Show(true);
    return dialog;
}

int UserDriver::RunModal(const DialogTemplate& dialogTemplate, DialogProcedure procedure, Window* owner) {
    Dialog* dialog = Adopt(std::make_unique<Dialog>(*this, owner, dialogTemplate, std::move(procedure)));
    // Set before Opened, since a driver may treat a modal dialog differently when it opens.
    dialog->modal_ = true;
    Opened(*dialog);
    dialog->Send(Message::Init());
    dialog->Show(true);
    while (!dialog->ended()) {
        // A waiting quit (DispatchPosted returns false) ends the loop, and the quit stays queued
        // for the outer loop.
        if (!DispatchPosted() || dialog->ended()) break;
        if (!DeliverModalInput(*dialog)) break;
    }
    const int result = dialog->ended() ? dialog->result() : kNoDialogResult;
    dialog->End(result);
    Destroy(dialog);
    CollectDestroyed();
    return result;
}

void UserDriver::Destroy(Window* window) {
    // destroyed_ makes a second call do nothing. Owned windows go first, recursively; then this
    // one is hidden and reported as closed, and the messages posted to it are dropped.
    if (!window || window->destroyed_) return;
    for (Window* owned : LiveWindows()) {
        if (owned->owner_ == window) Destroy(owned);
    }
    window->visible_ = false;
    Closed(*window);
    window->destroyed_ = true;
    std::erase_if(posted_, [window](const Posted& p) { return p.window == window; });
}

void UserDriver::CollectDestroyed() {
    // While sending_ is above zero, a procedure may still be using a window, so marked windows
    // stay until a later call.
    if (sending_ > 0) return;
    std::erase_if(windows_, [](const std::unique_ptr<Window>& w) { return w->destroyed_; });
}

std::vector<Window*> UserDriver::LiveWindows() const {
    std::vector<Window*> live;
    for (const std::unique_ptr<Window>& window : windows_) {
        if (!window->destroyed_) live.push_back(window.get());
    }
    return live;
}

void UserDriver::PostMessage(Window& window, const Message& message) {
    if (!window.destroyed_) posted_.push_back({&window, message});
}

void UserDriver::PostQuit(int exitCode) {
    posted_.push_back({nullptr, Message::Posted(0, exitCode)});
}

bool UserDriver::DispatchPosted() {
    while (!posted_.empty()) {
        // A quit entry stays at the front, and messages posted after it wait behind it.
        if (!posted_.front().window) return false;
        // The entry is copied and popped before Send, since the procedure may post more messages
        // and so change posted_.
        Posted next = posted_.front();
        posted_.pop_front();
        next.window->Send(next.message);
        CollectDestroyed();
    }
    return true;
}

int UserDriver::RunMessageLoop() {
    for (;;) {
        if (!DispatchPosted()) {
            // DispatchPosted returns false only when the quit entry is at the front, so this reads
            // its exit code.
            const int exitCode = posted_.front().message.value;
            posted_.pop_front();
            return exitCode;
        }
        if (!DeliverInput()) return 0;
        CollectDestroyed();
    }
}

void UserDriver::Repaint(Dialog&) {}
void UserDriver::ControlChanged(Dialog&, int, ControlChange) {}
void UserDriver::WindowChanged(Window&) {}
bool UserDriver::CanCreateWindow(const WindowCreateParams&) {
    return true;
}
void UserDriver::Opened(Window&) {}
void UserDriver::Closed(Window&) {}

}  // namespace duvo::user
