#pragma once

#include <QMessageBox>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/gui_driver.h"
#include "platform/user/dialog.h"

namespace duvo::gui::test {

// The one QApplication of the tests, on Qt's offscreen platform: no display is needed.
void EnsureApplication();

// Runs `action` from the event loop, once the code that runs now waits for the user (a modal dialog,
// a message box).
void WhenWaiting(std::function<void()> action);

// Runs `action` once `ready` holds, looking again each time the program lets events through: a
// repaint, an Esc poll, a modal dialog or message box waiting for the user.
void WhenReady(std::function<bool()> ready, std::function<void()> action);

// What the user does while the program is busy waits in the queue, as it does on a real screen.
void PressLater(QWidget* widget, Qt::Key key);
void ClickLater(QWidget* widget);

// The message box on the screen, or null.
QMessageBox* ShownMessageBox();
// The modal dialog on the screen, or null.
DialogWindow* ShownModalDialog();

// A dialog procedure that writes down every message it sees ("command 101 clicked", "init" ...) and
// handles none unless told to.
struct MessageLog {
    std::vector<std::string> lines;
    std::function<bool(user::Dialog&, const user::Message&)> handle;

    user::DialogProcedure Procedure();
    bool Saw(const std::string& line) const;
};

std::string Describe(const user::Message& message);

// Where the tests leave the pictures they take, for people to look at.
std::filesystem::path ScreenshotFolder();
void SavePicture(const QPixmap& picture, const std::string& name);

}  // namespace duvo::gui::test
