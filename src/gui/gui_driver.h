#pragma once

#include <QPointer>
#include <chrono>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "gui/dialog_window.h"
#include "gui/drives_window.h"
#include "gui/escape_watch.h"
#include "gui/help_window.h"
#include "platform/user/menu_template.h"
#include "platform/user/user_driver.h"

namespace duvo::gui {

// The desktop's driver of the dialog layer: every dialog in a window of its own, message boxes, the
// help window and the drives window, on Qt Widgets. A QApplication must exist for as long as it does.
class GuiDriver final : public user::UserDriver {
  public:
    using Clock = std::chrono::steady_clock;

    GuiDriver();
    ~GuiDriver() override;

    // The menus that templates name, found by their names.
    void AddMenu(const user::MenuTemplate& menu);
    // Where the drives window finds the drives; without it there is no drives window.
    void SetDriveMapSource(DrivesWindow::DriveMapSource source);

    // The window of a dialog that exists, or null.
    DialogWindow* WindowOf(const user::Window* window) const;
    // Null until first opened.
    HelpWindow* helpWindow() const { return help_.get(); }
    DrivesWindow* drivesWindow() const { return drives_.get(); }
    void OpenDrivesWindow();

    user::MessageBoxButton ShowMessageBox(const user::MessageBoxRequest& request,
                                          user::Window* owner) override;
    bool EscapePressed() override;
    void OpenHelp(int topic) override;
    void CloseHelp() override;
    void Beep() override;
    void Repaint(user::Dialog& dialog) override;
    void ControlChanged(user::Dialog& dialog, int id, user::ControlChange change) override;
    void WindowChanged(user::Window& window) override;

  protected:
    void Opened(user::Window& window) override;
    void Closed(user::Window& window) override;
    bool DeliverInput() override;
    bool DeliverModalInput(user::Dialog& dialog) override;

  private:
    const user::MenuTemplate* FindMenu(const char* name) const;
    // The window a new window is shown over: its owner's, or the first dialog on the screen (for the
    // platform's own windows, null stands for them).
    QWidget* AnchorFor(const user::Window* window) const;
    bool AnythingShown() const;
    // A modal box keeps the keyboard among the program's dialogs: the window manager may give the
    // focus to the dialog it blocks, or to the status box shown just before it. The drives and help
    // windows keep the focus the user gives them.
    void KeepModalActive(QWidget& modal);

    std::vector<const user::MenuTemplate*> menus_;
    DrivesWindow::DriveMapSource driveMapSource_;
    std::map<const user::Window*, QPointer<DialogWindow>> windows_;
    std::vector<QPointer<DialogWindow>> closed_;  // deleted once no handler of theirs can be running
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<DrivesWindow> drives_;
    EscapeWatch escapeWatch_;
    // The Esc a poll noticed is still the user's last key: it closes the next message box, as the key
    // waiting in the queue once did, so the message after it stays up.
    bool escapeWaiting_ = false;
    QPointer<QWidget> lastActive_;   // the active window KeepModalActive last saw
    Clock::time_point lastRepaint_;  // when Repaint last painted
};

}  // namespace duvo::gui
