/*
 * Shows a program message box as a QMessageBox and waits for the answer in a local event loop. The
 * request's buttons are added in the table's order, and the first one added becomes the default.
 * EscapeAnswer decides what Esc returns; where it gives nothing, an event filter swallows both Esc
 * and the close box. RunMessageBox processes events until a button is clicked or the box is
 * hidden, calling the caller's hook before each wait.
 */
#include "gui/message_box_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "gui/code_page.h"

namespace duvo::gui {

namespace {

using user::MessageBoxButton;
using user::MessageBoxButtons;

// In the order the window system showed them.
constexpr std::pair<MessageBoxButton, QMessageBox::StandardButton> kButtons[] = {
    {MessageBoxButton::kOk, QMessageBox::Ok},         {MessageBoxButton::kYes, QMessageBox::Yes},
    {MessageBoxButton::kNo, QMessageBox::No},         {MessageBoxButton::kRetry, QMessageBox::Retry},
    {MessageBoxButton::kCancel, QMessageBox::Cancel},
};

QMessageBox::Icon BoxIcon(user::MessageBoxIcon icon) {
    switch (icon) {
        case user::MessageBoxIcon::kError:
            return QMessageBox::Critical;
        case user::MessageBoxIcon::kWarning:
            return QMessageBox::Warning;
        case user::MessageBoxIcon::kInformation:
            return QMessageBox::Information;
        case user::MessageBoxIcon::kQuestion:
            return QMessageBox::Question;
        case user::MessageBoxIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

// A box that asks Yes or No must be answered: Esc and the close box do nothing there.
class NeedsAnAnswer final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // A Close event is ignored and consumed, so the window stays open. An Esc key press is eaten
    // before QMessageBox sees it, and all other events pass through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

}  // namespace

std::optional<MessageBoxButton> EscapeAnswer(MessageBoxButtons buttons) {
    // Example: any set with Cancel answers Cancel, OK alone answers OK, and Yes with No answers
    // nothing.
    if (user::Offers(buttons, MessageBoxButton::kCancel)) return MessageBoxButton::kCancel;
    if (buttons == MessageBoxButtons::kOk) return MessageBoxButton::kOk;
    return std::nullopt;
}

MessageBoxButton RunMessageBox(const user::MessageBoxRequest& request, QWidget* owner,
                               const std::function<void(QWidget& box)>& whileWaiting) {
    QMessageBox box(owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(FromAnsi(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromAnsi(request.text));
    box.setIcon(BoxIcon(request.icon));

    std::vector<std::pair<QPushButton*, MessageBoxButton>> buttons;
    for (const auto& [button, standard] : kButtons) {
        if (user::Offers(request.buttons, button)) buttons.emplace_back(box.addButton(standard), button);
    }
    // The request must offer at least one button from the table. The first one added becomes the
    // default, for example Yes ahead of No.
    box.setDefaultButton(buttons.front().first);
    const std::optional<MessageBoxButton> escape = EscapeAnswer(request.buttons);
    // The filter lives on the stack for the whole wait, just as the box does, so it stays valid
    // while installed.
    NeedsAnAnswer needsAnAnswer;
    for (const auto& [widget, button] : buttons) {
        if (escape == button) box.setEscapeButton(widget);
    }
    if (!escape) box.installEventFilter(&needsAnAnswer);

    std::optional<MessageBoxButton> answer;
    // The lambda holds answer and buttons by reference. It can run only while the loop below
    // processes events.
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&](QAbstractButton* clicked) {
        for (const auto& [widget, button] : buttons) {
            if (widget == clicked) answer = button;
        }
    });
    // With an owner, only that owner's window chain is blocked; without one, every window of the
    // program is.
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    // The loop ends once a click sets answer, or once the box is hidden by some other means.
    while (!answer && box.isVisible()) {
        whileWaiting(box);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    box.hide();
    // With no click recorded, the escape answer is returned, and failing that the first button.
    // Example: an OK and Cancel box closed without a click returns Cancel.
    return answer.value_or(escape.value_or(buttons.front().second));
}

}  // namespace duvo::gui
