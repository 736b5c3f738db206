/*
 * Shows one user::Dialog as a top-level Qt window. The constructor derives the fonts and dialog
 * units from the template's point size, sizes the client area, and builds any menu bar. It then
 * makes one widget per control in template order, so widgets_[i] belongs to dialog_.controls()[i].
 * After that it links mnemonic labels to their controls, adds the platform's drives entry and
 * shows the window state. Everything the user does goes through Deliver, which applies the input
 * to the dialog and re-shows the control. Changes made by the procedure arrive through ShowChange
 * and ShowWindowState.
 */
#include "gui/dialog_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/code_page.h"
#include "gui/icon_library.h"
#include "gui/menu_bar.h"

namespace duvo::gui {

namespace {

using user::ControlKind;
using user::UserInput;

constexpr int kTemplatePointSize = 8;  // templates were laid out for an 8-point font

// A template's font size is relative: 8 points is the desktop's own dialog font size.
ControlFonts DialogFonts(int pointSize) {
    ControlFonts fonts{QApplication::font(), QFontDatabase::systemFont(QFontDatabase::FixedFont)};
    // A zero or negative template size counts as 8 points. With a template of 10 points the scale
    // is 1.25, so a 9-point desktop font becomes 11.25 points.
    const double scale = double(pointSize > 0 ? pointSize : kTemplatePointSize) / kTemplatePointSize;
    // pointSizeF is -1 for a font sized in pixels, so such a font is scaled in pixels instead. The
    // OEM font is given the dialog font's size either way.
    if (fonts.dialog.pointSizeF() > 0) {
        fonts.dialog.setPointSizeF(fonts.dialog.pointSizeF() * scale);
        fonts.oem.setPointSizeF(fonts.dialog.pointSizeF());
    } else {
        fonts.dialog.setPixelSize(qRound(fonts.dialog.pixelSize() * scale));
        fonts.oem.setPixelSize(fonts.dialog.pixelSize());
    }
    fonts.oem.setStyleHint(QFont::TypeWriter);
    return fonts;
}

Qt::WindowFlags Frame(const user::DialogTemplate& dialogTemplate) {
    const bool minimizable = dialogTemplate.style & user::kMinimizeBox;
    // A minimize box makes it a normal window rather than a dialog. CustomizeWindowHint limits the
    // title bar to the buttons added here.
    Qt::WindowFlags flags =
        (minimizable ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialogTemplate.style & user::kSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizable) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

bool Interactive(ControlKind kind) {
    // The kinds listed are the ones MakeStatic builds. Everything else gets a widget from
    // MakeInteractive and signal connections.
    return kind != ControlKind::kText && kind != ControlKind::kIcon && kind != ControlKind::kFrame &&
           kind != ControlKind::kEtchedLine && kind != ControlKind::kGroupBox;
}

// A template that names no tab stop at all still lets Tab reach every control.
bool NamesTabStops(const user::Dialog& dialog) {
    for (const user::ControlState& control : dialog.controls()) {
        if (control.style & user::kTabStop) return true;
    }
    return false;
}

}  // namespace

DialogWindow::DialogWindow(user::Dialog& dialog, const Platform& platform, QWidget* parent)
    : QWidget(parent, Frame(dialog.dialogTemplate())),
      dialog_(dialog),
      fonts_(DialogFonts(dialog.dialogTemplate().pointSize)),
      units_(fonts_.dialog),
      client_(new QWidget(this)) {
    const user::DialogTemplate& dialogTemplate = dialog.dialogTemplate();
    setObjectName(FromAnsi(dialogTemplate.name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a dialog has the size its template gives it
    if (platform.menu) {
        menuBar_ = new QMenuBar(this);
        // Menu choices go through Deliver like any other user input.
        FillMenuBar(menuBar_, *platform.menu, [this](int id) { Deliver(UserInput::Menu(id)); });
        layout->setMenuBar(menuBar_);
    }
    // The client area takes the template's size in pixels. Together with SetFixedSize on the
    // layout, this fixes the window's size.
    client_->setFixedSize(units_.ToPixels(dialogTemplate.width, dialogTemplate.height));
    layout->addWidget(client_);
    layout->activate();  // the window has its size before it is first shown

    setFont(fonts_.dialog);
    MakeControls();
    // Needs every widget made, since a label's buddy may come later in the template.
    GiveMnemonicsTheirControls();
    AddPlatformEntries(platform);
    // Passing no anchor means a dialog shown here is centred on the primary screen.
    ShowWindowState(nullptr);
}

QWidget* DialogWindow::ControlWidget(int id) const {
    // Several controls may share an id, as statics often do; the first is the one the dialog changes.
    const auto& controls = dialog_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The loop index is valid for widgets_ too, because both follow template order.
        if (controls[i].id == id) return widgets_[i];
    }
    return nullptr;
}

void DialogWindow::MakeControls() {
    const bool namesTabStops = NamesTabStops(dialog_);
    std::vector<QWidget*> behind;
    for (const user::ControlState& control : dialog_.controls()) {
        // Tab reaches each radio button: arrow keys do not move within a group here.
        const bool tabStop =
            (control.style & user::kTabStop) || !namesTabStops || control.kind == ControlKind::kRadioButton;
        QWidget* widget = MakeControlWidget(control, client_, fonts_, tabStop);
        widgets_.push_back(widget);
        ShowWholeControl(widget, control, units_);
        if (control.kind == ControlKind::kGroupBox || control.kind == ControlKind::kFrame)
            behind.push_back(widget);
        if (Interactive(control.kind)) Connect(widget, control);
    }
    // Frames and group boxes are lowered only after all widgets exist, so each ends up beneath
    // every control of the dialog.
    for (QWidget* widget : behind) widget->lower();
}

// A static text's "&" moves the focus to the control after it, as Alt with a button's letter presses
// the button.
void DialogWindow::GiveMnemonicsTheirControls() {
    const auto& controls = dialog_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Only non-OEM static texts containing "&" get a buddy.
        if (controls[i].kind != ControlKind::kText || (controls[i].style & user::kOemFont) ||
            controls[i].text.find('&') == std::string::npos) {
            continue;
        }
        for (std::size_t next = i + 1; next < controls.size(); ++next) {
            if (!Interactive(controls[next].kind)) continue;
            // The cast holds because a kText control always gets a QLabel from MakeStatic.
            auto* label = static_cast<QLabel*>(widgets_[i]);
            // The buddy is the next interactive control in template order; statics in between are
            // skipped.
            label->setBuddy(widgets_[next]);
            // The text is re-shown because ShowText keeps the "&" only once a buddy exists.
            ShowControlChange(label, controls[i], user::ControlChange::kText, units_);
            break;
        }
    }
}

void DialogWindow::Connect(QWidget* widget, const user::ControlState& control) {
    const int id = control.id;
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) {
            // A row of -1, as after the list is cleared, is not passed on.
            if (row >= 0) Deliver(UserInput::Select(id, row));
        });
        if (control.style & user::kNotify) {
            // The first click of the two has selected the item already.
            connect(list, &QListWidget::itemDoubleClicked, this, [this, id] {
                // Sent straight to the dialog, without Deliver's re-showing of the control.
                dialog_.Send(user::Message::Command(id, user::Notification::kDoubleClicked));
            });
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [this, id](int index) {
            // activated also fires when the user picks the item already current. The comparison
            // keeps that from becoming a selection input.
            if (index != dialog_.Selection(id)) Deliver(UserInput::Select(id, index));
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
            if (const user::ControlState* state = dialog_.Control(id)) {
                // What was typed is turned back into bytes in the control's own code page.
                Deliver(UserInput::Type(id, ControlBytes(*state, text)));
            }
        });
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        connect(bar, &QScrollBar::actionTriggered, this, [this, id, bar](int action) {
            static constexpr std::pair<int, user::ScrollAction> kActions[] = {
                {QAbstractSlider::SliderSingleStepSub, user::ScrollAction::kLineUp},
                {QAbstractSlider::SliderSingleStepAdd, user::ScrollAction::kLineDown},
                {QAbstractSlider::SliderPageStepSub, user::ScrollAction::kPageUp},
                {QAbstractSlider::SliderPageStepAdd, user::ScrollAction::kPageDown},
                {QAbstractSlider::SliderToMinimum, user::ScrollAction::kTop},
                {QAbstractSlider::SliderToMaximum, user::ScrollAction::kBottom},
            };
            for (const auto& [slider, scroll] : kActions) {
                // The input carries the position the slider action would move to.
                if (slider == action) Deliver(UserInput::Scroll(id, scroll, bar->sliderPosition()));
            }
            // A scroll bar goes where its dialog puts it, not where the click would take it.
            bar->setSliderPosition(dialog_.Position(id));
        });
        connect(bar, &QScrollBar::sliderReleased, this, [this, id, bar] {
            // Dragging the thumb reports only where it was released, then snaps back to the
            // dialog's position.
            Deliver(UserInput::Scroll(id, user::ScrollAction::kThumbPosition, bar->sliderPosition()));
            bar->setSliderPosition(dialog_.Position(id));
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Push buttons, check boxes and radio buttons all report a click as a press of their id.
        connect(button, &QAbstractButton::clicked, this, [this, id] { Deliver(UserInput::Press(id)); });
    }
}

void DialogWindow::AddPlatformEntries(const Platform& platform) {
    // Without an openDrives callback the window gets no drives action or Machine menu.
    if (!platform.openDrives) return;
    auto* drives = new QAction(tr("&Drives..."), this);
    drives->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    drives->setShortcutContext(Qt::WindowShortcut);
    connect(drives, &QAction::triggered, this, platform.openDrives);
    addAction(drives);  // its shortcut, and the window's context menu
    setContextMenuPolicy(Qt::ActionsContextMenu);
    if (menuBar_) {
        auto* machine = new QMenu(tr("&Machine"), menuBar_);
        machine->addAction(drives);
        const QList<QAction*> entries = menuBar_->actions();
        // Machine goes before the first existing menu, or is appended when the bar is empty.
        menuBar_->insertMenu(entries.isEmpty() ? nullptr : entries.first(), machine);
    }
}

void DialogWindow::ShowChange(int id, user::ControlChange change) {
    QWidget* widget = ControlWidget(id);
    const user::ControlState* control = dialog_.Control(id);
    // An id with no widget or no control state is ignored.
    if (widget && control) ShowControlChange(widget, *control, change, units_);
}

void DialogWindow::PlaceOver(const QWidget* anchor) {
    // adjustSize first, so that rect() has the window's final size for centring.
    adjustSize();
    // A hidden or missing anchor falls back to its screen, or to the primary screen. With no
    // screen the window stays where it is.
    QRect area = anchor && anchor->isVisible() ? anchor->frameGeometry() : QRect();
    if (area.isNull()) {
        const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        area = screen->availableGeometry();
    }
    move(area.center() - rect().center());
}

void DialogWindow::ShowWindowState(const QWidget* anchor) {
    setWindowTitle(FromAnsi(dialog_.title()));
    setWindowIcon(IsKnownIcon(dialog_.icon()) ? IconOf(dialog_.icon()) : QApplication::windowIcon());
    if (!dialog_.visible()) {
        hide();
        return;
    }
    if (!isVisible()) {
        // placed_ keeps the window where the user left it when the dialog is hidden and shown
        // again.
        if (!placed_) PlaceOver(anchor);
        placed_ = true;
        // Modality is set before show(), since Qt applies a change of modality to a window only
        // when it is shown.
        if (dialog_.modal()) setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
    }
    // Minimized state is compared both ways, so showNormal restores a window the dialog no longer
    // holds minimized.
    if (dialog_.minimized() != isMinimized()) {
        if (dialog_.minimized()) {
            showMinimized();
        } else {
            showNormal();
        }
    }
}

void DialogWindow::PressEnter() {
    // A push button with the focus is the default button for the moment.
    const user::ControlState* focused =
        focusWidget() ? dialog_.Control(focusWidget()->objectName().toInt()) : nullptr;
    const int id =
        focused && focused->kind == ControlKind::kPushButton ? focused->id : dialog_.DefaultButton();
    if (id == 0) {
        dialog_.Send(user::Message::Command(user::kIdOk));  // without a default button Enter means OK
    } else if (dialog_.Enabled(id) && dialog_.ControlVisible(id)) {
        Deliver(UserInput::Press(id));
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressEnter();
            return;
        case Qt::Key_Escape:
            Deliver(UserInput::Escape());  // the cancel command: a dialog that does not handle it stays
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the procedure decides whether the dialog goes away
    // Without a system menu, closing the window does nothing.
    if (dialog_.dialogTemplate().style & user::kSystemMenu)
        Deliver(UserInput::System(user::SysCommand::kClose));
}

void DialogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A dialog already destroyed gets no more input.
    if (event->type() != QEvent::WindowStateChange || dialog_.destroyed()) return;
    // Only a state that differs from the dialog's is reported, so ShowWindowState's own
    // showMinimized is not echoed back as user input.
    if (isMinimized() != dialog_.minimized()) {
        Deliver(UserInput::System(isMinimized() ? user::SysCommand::kMinimize : user::SysCommand::kRestore));
    }
}

void DialogWindow::Deliver(const UserInput& input) {
    user::ApplyUserInput(dialog_, input);
    // The procedure may have ended the dialog during the input; nothing more is shown then.
    if (dialog_.destroyed()) return;
    // These three aspects are the ones a widget changes by itself when clicked or scrolled.
    // Re-showing them undoes whatever the procedure did not accept, as with a check box the dialog
    // keeps unchecked.
    for (user::ControlChange change :
         {user::ControlChange::kChecked, user::ControlChange::kSelection, user::ControlChange::kPosition}) {
        ShowChange(input.id, change);
    }
}

}  // namespace duvo::gui
