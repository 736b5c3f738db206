/*
 * Lets a long operation check for Esc without running any other user input. Poll installs the
 * watch as an application-wide event filter for a single pass over the waiting events, then
 * removes it. The filter notes whether Esc was pressed and swallows the user input events it
 * lists; every other event, painting among them, passes on.
 */
#include "gui/escape_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace duvo::gui {

bool EscapeWatch::Poll() {
    pressed_ = false;
    QCoreApplication::instance()->installEventFilter(this);
    // AllEvents without WaitForMoreEvents returns once the waiting events are handled, so a poll
    // never blocks.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(this);
    return pressed_;
}

bool EscapeWatch::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) pressed_ = true;
            // Every key press is swallowed, Esc included, so no key reaches a widget during the
            // operation.
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        // Close is dropped too, so no window can be closed in the middle of an operation.
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace duvo::gui
