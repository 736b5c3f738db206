#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/user/message.h"

namespace duvo::user {

class Dialog;
class UserDriver;
class Window;

// A window procedure answers whether it handled the message; unhandled messages get the default
// processing.
using WindowProcedure = std::function<bool(Window&, const Message&)>;

// The parameters a plain window is created with.
struct WindowCreateParams {
    std::string className;
    std::string title;
    std::string icon;  // the icon resource shown when minimized
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A window of the window system. Windows are created, owned and destroyed by the UserDriver; a
// pointer to one stays valid until the driver destroys it.
class Window {
  public:
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    UserDriver& driver() const { return driver_; }
    Window* owner() const { return owner_; }
    const std::string& title() const { return title_; }
    const std::string& icon() const { return icon_; }
    bool visible() const { return visible_; }
    bool minimized() const { return minimized_; }
    bool destroyed() const { return destroyed_; }

    void SetTitle(std::string_view title);
    // Returns the icon it replaces, so that it can be put back.
    std::string SetIcon(std::string_view icon);
    void Show(bool visible);

    // Runs the procedure now and returns whether it handled the message. A destroyed window handles
    // nothing.
    bool Send(const Message& message);
    // Queues the message; the message loop (or a modal loop) sends it later.
    void Post(const Message& message);

    virtual Dialog* AsDialog() { return nullptr; }
    virtual const Dialog* AsDialog() const { return nullptr; }

  protected:
    Window(UserDriver& driver, Window* owner, std::string title, std::string icon, bool visible);

    virtual bool CallProcedure(const Message& message) = 0;
    // What the window system does with a message the procedure left alone.
    virtual void DefaultProcessing(const Message& message);

  private:
    friend class UserDriver;

    UserDriver& driver_;
    Window* owner_;
    std::string title_;
    std::string icon_;
    bool visible_;
    bool minimized_ = false;
    bool destroyed_ = false;
};

// A window with a window procedure and no controls, like the program's invisible main window.
class PlainWindow final : public Window {
  public:
    PlainWindow(UserDriver& driver, const WindowCreateParams& params, WindowProcedure procedure);

    const std::string& className() const { return className_; }

  protected:
    bool CallProcedure(const Message& message) override;

  private:
    std::string className_;
    WindowProcedure procedure_;
};

}  // namespace duvo::user
