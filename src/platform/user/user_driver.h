#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/control_state.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_template.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace duvo::user {

// Returned by RunModal when the dialog could not run to its end (a quit arrived, or no input will
// ever come).
inline constexpr int kNoDialogResult = -1;

// What the window system did for the program: it keeps the windows and the queue of posted messages,
// runs the message loop and modal dialogs, and shows what a driver renders: Qt for the desktop, a
// script for tests, the terminal for the command line. Everything happens on one thread.
class UserDriver {
  public:
    UserDriver() = default;
    virtual ~UserDriver();
    UserDriver(const UserDriver&) = delete;
    UserDriver& operator=(const UserDriver&) = delete;

    // Window classes: a second instance of the program finds its class already registered.
    bool ClassRegistered(std::string_view className) const;
    void RegisterClass(std::string_view className);

    // Null when the window cannot be made.
    Window* CreatePlainWindow(const WindowCreateParams& params, WindowProcedure procedure);
    // A modeless dialog: created, initialised, and shown when its template is visible.
    Dialog* CreateModeless(const DialogTemplate& dialogTemplate, DialogProcedure procedure, Window* owner);
    // A modal dialog: runs until its procedure ends it, and returns the result.
    int RunModal(const DialogTemplate& dialogTemplate, DialogProcedure procedure, Window* owner);
    // Destroys the window and the windows it owns. The objects go away once no message is being handled.
    void Destroy(Window* window);

    void PostMessage(Window& window, const Message& message);
    void PostQuit(int exitCode);
    // Sends the posted messages in order. False when a quit message is waiting (it stays queued).
    bool DispatchPosted();
    // Sends posted messages and delivers input until a quit message is retrieved (its exit code is
    // returned) or no input will come any more (0).
    int RunMessageLoop();

    // What a driver shows and hears.
    virtual MessageBoxButton ShowMessageBox(const MessageBoxRequest& request, Window* owner) = 0;
    // Whether Esc was pressed since the last question, without dispatching any other input.
    virtual bool EscapePressed() = 0;
    virtual void OpenHelp(int topic) = 0;
    virtual void CloseHelp() = 0;
    virtual void Beep() = 0;
    virtual void Repaint(Dialog& dialog);

    // Told by the windows when what they show changes.
    virtual void ControlChanged(Dialog& dialog, int id, ControlChange change);
    virtual void WindowChanged(Window& window);

  protected:
    virtual bool CanCreateWindow(const WindowCreateParams& params);
    virtual void Opened(Window& window);
    // A modal dialog ended with its result, or a window is destroyed.
    virtual void Closed(Window& window);
    // Delivers one piece of the user's input to a modeless window; false when none will come.
    virtual bool DeliverInput() = 0;
    // Delivers one piece of input to the modal dialog; false when none will come.
    virtual bool DeliverModalInput(Dialog& dialog) = 0;

    // The windows that exist, in order of creation.
    std::vector<Window*> LiveWindows() const;

  private:
    friend class Window;

    struct Posted {
        Window* window;  // null for the quit message
        Message message;
    };

    template <typename T>
    T* Adopt(std::unique_ptr<T> window);
    void CollectDestroyed();

    std::vector<std::string> classes_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::deque<Posted> posted_;
    int sending_ = 0;  // messages being handled right now
};

}  // namespace duvo::user
