#include "gui/gui_driver.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "gui/message_box_window.h"

namespace duvo::gui {

namespace {

// The platform's own windows open beside the program's dialog, so that both can be seen: to its right
// where the screen has room, else to its left.
void PlaceBeside(QWidget& window, const QWidget* dialog) {
    const QScreen* screen = dialog ? dialog->screen() : nullptr;
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect beside = dialog->frameGeometry();
    const int width = window.frameGeometry().width();
    const int x = beside.right() + 1 + width <= area.right() ? beside.right() + 1
                                                             : std::max(area.left(), beside.left() - width);
    window.move(x, std::max(area.top(), beside.top()));
}

// One refresh of the screen the window is on.
std::chrono::nanoseconds RefreshInterval(const QWidget& window) {
    constexpr double kCommonRate = 60;
    const QScreen* screen = window.screen();
    const double rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : kCommonRate;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / rate));
}

}  // namespace

GuiDriver::GuiDriver() = default;

GuiDriver::~GuiDriver() {
    for (auto& [window, widget] : windows_) delete widget.data();
    for (QPointer<DialogWindow>& widget : closed_) delete widget.data();
}

void GuiDriver::AddMenu(const user::MenuTemplate& menu) {
    menus_.push_back(&menu);
}

void GuiDriver::SetDriveMapSource(DrivesWindow::DriveMapSource source) {
    driveMapSource_ = std::move(source);
}

const user::MenuTemplate* GuiDriver::FindMenu(const char* name) const {
    for (const user::MenuTemplate* menu : menus_) {
        if (name && std::strcmp(menu->name, name) == 0) return menu;
    }
    return nullptr;
}

DialogWindow* GuiDriver::WindowOf(const user::Window* window) const {
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.data();
}

QWidget* GuiDriver::AnchorFor(const user::Window* window) const {
    if (DialogWindow* owner = window ? WindowOf(window->owner()) : nullptr; owner && owner->isVisible())
        return owner;
    for (const user::Window* other : LiveWindows()) {
        DialogWindow* widget = WindowOf(other);
        if (other != window && widget && widget->isVisible()) return widget;
    }
    return nullptr;
}

bool GuiDriver::AnythingShown() const {
    for (const auto& [window, widget] : windows_) {
        if (widget && widget->isVisible()) return true;
    }
    return (help_ && help_->isVisible()) || (drives_ && drives_->isVisible());
}

void GuiDriver::OpenDrivesWindow() {
    if (!driveMapSource_) return;
    if (!drives_) {
        drives_ = std::make_unique<DrivesWindow>(driveMapSource_);
        PlaceBeside(*drives_, AnchorFor(nullptr));
    }
    drives_->Refresh();
    drives_->show();
    drives_->raise();
    drives_->activateWindow();
}

void GuiDriver::Opened(user::Window& window) {
    user::Dialog* dialog = window.AsDialog();
    if (!dialog) return;  // the program's main window has no size: it is never seen
    DialogWindow::Platform platform{FindMenu(dialog->dialogTemplate().menu), nullptr};
    if (driveMapSource_) platform.openDrives = [this] { OpenDrivesWindow(); };
    windows_[&window] = new DialogWindow(*dialog, platform, WindowOf(window.owner()));
}

void GuiDriver::Closed(user::Window& window) {
    auto found = windows_.find(&window);
    if (found == windows_.end()) return;
    if (found->second) found->second->hide();
    // The user's click that closed it may still be on its way out of the window's own handlers.
    closed_.push_back(found->second);
    windows_.erase(found);
}

void GuiDriver::WindowChanged(user::Window& window) {
    DialogWindow* widget = WindowOf(&window);
    if (!widget) return;
    QWidget* anchor = AnchorFor(&window);
    const bool shown = window.visible() && !widget->isVisible();
    // A box owned by the invisible main window, like the status box, stays over the dialog it reports on.
    if (shown && !widget->parentWidget() && anchor && widget->windowType() == Qt::Dialog) {
        widget->setParent(anchor, widget->windowFlags());
    }
    widget->ShowWindowState(anchor);
    // A dialog shown on the screen hears of it at once, so its procedure's rules apply before the
    // user's first click.
    if (shown) window.Send(user::Message::Activate());
}

void GuiDriver::ControlChanged(user::Dialog& dialog, int id, user::ControlChange change) {
    if (DialogWindow* widget = WindowOf(&dialog)) widget->ShowChange(id, change);
}

void GuiDriver::Repaint(user::Dialog& dialog) {
    DialogWindow* widget = WindowOf(&dialog);
    const bool shown = widget && widget->isVisible();
    const Clock::time_point now = Clock::now();
    // An operation repaints several times per track, faster than a screen shows: within one refresh
    // of the last paint the window holds its paints, and at the next refresh it shows the latest texts.
    const std::chrono::nanoseconds refresh = shown ? RefreshInterval(*widget) : std::chrono::nanoseconds{};
    if (shown && now - lastRepaint_ < refresh) {
        if (widget->updatesEnabled()) {
            widget->setUpdatesEnabled(false);
            QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(refresh), widget,
                               [this, widget] {
                                   widget->setUpdatesEnabled(true);
                                   widget->repaint();
                                   lastRepaint_ = Clock::now();
                               });
        }
        return;
    }
    lastRepaint_ = now;
    if (shown) {
        widget->setUpdatesEnabled(true);
        widget->repaint();
    }
    // The window may just have been shown: let it appear, without taking any of the user's input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

user::MessageBoxButton GuiDriver::ShowMessageBox(const user::MessageBoxRequest& request,
                                                 user::Window* owner) {
    if (escapeWaiting_) {
        escapeWaiting_ = false;
        if (std::optional<user::MessageBoxButton> answer = EscapeAnswer(request.buttons)) return *answer;
    }
    QWidget* over = WindowOf(owner);
    if ((!over || !over->isVisible()) && owner) over = AnchorFor(owner);
    return RunMessageBox(request, over, [this](QWidget& box) { KeepModalActive(box); });
}

bool GuiDriver::EscapePressed() {
    escapeWaiting_ = escapeWatch_.Poll();
    return escapeWaiting_;
}

void GuiDriver::OpenHelp(int topic) {
    if (!help_) {
        help_ = std::make_unique<HelpWindow>();
        PlaceBeside(*help_, AnchorFor(nullptr));
    }
    help_->ShowTopic(topic);
}

void GuiDriver::CloseHelp() {
    if (help_) help_->close();
}

void GuiDriver::Beep() {
    QApplication::beep();
}

bool GuiDriver::DeliverInput() {
    for (QPointer<DialogWindow>& widget : closed_) delete widget.data();
    closed_.clear();
    escapeWaiting_ = false;
    if (!AnythingShown()) return false;  // nothing the user could act on: no input will come
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

bool GuiDriver::DeliverModalInput(user::Dialog& dialog) {
    escapeWaiting_ = false;
    DialogWindow* window = WindowOf(&dialog);
    if (!window) return false;
    KeepModalActive(*window);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

void GuiDriver::KeepModalActive(QWidget& modal) {
    QWidget* active = QApplication::activeWindow();
    if (active == lastActive_) return;
    lastActive_ = active;
    if (active && active != &modal && dynamic_cast<DialogWindow*>(active)) modal.activateWindow();
}

}  // namespace duvo::gui
