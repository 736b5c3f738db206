#pragma once

#include <QFont>
#include <QWidget>

#include "gui/dialog_units.h"
#include "platform/user/control_state.h"

namespace duvo::gui {

struct ControlFonts {
    QFont dialog;  // the dialog's own font, which sets its dialog units
    QFont oem;     // fixed pitch, for controls that show the PC's bytes
};

// Makes the widget that shows a control, as a child of the dialog's client area. Its object name is
// the control's id. It is not placed and shows nothing yet: ShowWholeControl does that.
QWidget* MakeControlWidget(const user::ControlState& control, QWidget* client, const ControlFonts& fonts,
                           bool tabStop);

// Shows on the widget what changed about its control. The widget's signals are blocked meanwhile, so
// that a change the program makes is never taken for the user's.
void ShowControlChange(QWidget* widget, const user::ControlState& control, user::ControlChange change,
                       const DialogUnits& units);
// Shows every aspect of the control.
void ShowWholeControl(QWidget* widget, const user::ControlState& control, const DialogUnits& units);

// The control's text as the user sees it, and the bytes of what the user typed into it.
QString ControlText(const user::ControlState& control, std::string_view bytes);
std::string ControlBytes(const user::ControlState& control, const QString& text);

}  // namespace duvo::gui
