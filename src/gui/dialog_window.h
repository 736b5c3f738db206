#pragma once

#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "gui/control_widgets.h"
#include "gui/dialog_units.h"
#include "platform/user/dialog.h"
#include "platform/user/menu_template.h"
#include "platform/user/user_input.h"

namespace duvo::gui {

// The window of one dialog: its controls where the template puts them, its menu bar, and the keys a
// dialog knows (Enter for the default button, Esc for the cancel command, Tab, Alt with a mnemonic).
// What the user does becomes the UserInput a script would give, so the procedure sees the same
// messages on every driver.
class DialogWindow final : public QWidget {
  public:
    struct Platform {
        const user::MenuTemplate* menu = nullptr;  // the template's menu bar, when it has one
        std::function<void()> openDrives;          // the platform's own entry: the drives window
    };

    DialogWindow(user::Dialog& dialog, const Platform& platform, QWidget* parent);

    user::Dialog& dialog() const { return dialog_; }
    const DialogUnits& units() const { return units_; }
    // The widget of a control, or null.
    QWidget* ControlWidget(int id) const;
    // The widget of the template's control at `index`, or null.
    QWidget* WidgetAt(std::size_t index) const { return index < widgets_.size() ? widgets_[index] : nullptr; }
    QMenuBar* menuBar() const { return menuBar_; }

    void ShowChange(int id, user::ControlChange change);
    // Title, icon, shown or hidden, minimized or not, as the dialog has them. A window shown for the
    // first time is centred over `anchor` (or the screen).
    void ShowWindowState(const QWidget* anchor);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void MakeControls();
    void GiveMnemonicsTheirControls();
    void Connect(QWidget* widget, const user::ControlState& control);
    void AddPlatformEntries(const Platform& platform);
    void PlaceOver(const QWidget* anchor);
    void PressEnter();
    // Gives the input to the dialog, then shows the control as the procedure left it.
    void Deliver(const user::UserInput& input);

    user::Dialog& dialog_;
    ControlFonts fonts_;
    DialogUnits units_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_;
    std::vector<QWidget*> widgets_;  // one for each control, in template order
    bool placed_ = false;
};

}  // namespace duvo::gui
