/*
 * Gives the GUI tests one offscreen QApplication and ways to act from inside the modal loops of
 * the code under test. WhenWaiting and WhenReady queue zero-delay timers on qApp, so their actions
 * run only once something spins the event loop. PressLater and ClickLater post input that waits in
 * that same queue. ShownMessageBox and ShownModalDialog find the modal widget those actions
 * inspect. MessageLog wraps a dialog procedure, turning each message into a text line through
 * Describe before an optional handler sees it. EnsureApplication has to run before any of the
 * rest, since they all rely on qApp or on widgets.
 */
#include "gui_test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

// Under the leak checker: fontconfig keeps its caches to the end of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer runtime finds this function by its C name and reads the returned text as
    // suppression rules, one per line.
    return "leak:libfontconfig.so\n";
}

namespace duvo::gui::test {

namespace {

// The offscreen platform cannot raise or activate windows, and says so each time.
void QuietAboutTheOffscreenPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only messages with this prefix are dropped; every other message goes on to Qt's default
    // output.
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    qt_message_output(type, context, text);
}

}  // namespace

void EnsureApplication() {
    // These are static because QApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "duvo_gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = nullptr;
    // Later calls find the application already made and return at once, so every test can call
    // this first.
    if (application) return;
    // The platform has to be set before QApplication is constructed, because it is read during
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietAboutTheOffscreenPlatform);
    // Never deleted: Qt's own statics may be gone by the time a static object would delete it.
    application = new QApplication(argc, argv);
}

void WhenWaiting(std::function<void()> action) {
    // A zero-delay timer fires only when events are processed. When the code under test opens a
    // modal loop, the action therefore runs inside that loop.
    QTimer::singleShot(0, qApp, std::move(action));
}

void WhenReady(std::function<bool()> ready, std::function<void()> action) {
    QTimer::singleShot(0, qApp, [ready = std::move(ready), action = std::move(action)]() mutable {
        if (ready()) {
            action();
        } else {
            // When ready() is false, the check reschedules itself as a new zero timer, so it runs
            // again on each pass of the event loop. It keeps trying as long as ready() stays
            // false.
            WhenReady(std::move(ready), std::move(action));
        }
    });
}

void PressLater(QWidget* widget, Qt::Key key) {
    // Posting queues the press and then the release, in that order; the widget gets them only when
    // events are next processed.
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

void ClickLater(QWidget* widget) {
    // The click lands at the widget's centre in widget coordinates; the global point for the event
    // is derived from that centre.
    const QPointF centre = widget->rect().center();
    const QPointF global = widget->mapToGlobal(centre);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press reports the left button as held; the release reports no button held, because
        // the button has just gone up.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(
            widget, new QMouseEvent(type, centre, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

QMessageBox* ShownMessageBox() {
    // Returns null when there is no modal widget or when it is not a message box.
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

DialogWindow* ShownModalDialog() {
    // Returns null when there is no modal widget or when it is not a DialogWindow.
    return dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
}

std::string Describe(const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            return "init";
        case user::MessageKind::kCommand: {
            // The array follows the enum's order. For example, id 101 with notification 0 reads
            // "command 101 clicked".
            static constexpr const char* kNotifications[] = {"clicked", "selection", "double-click", "text"};
            return "command " + std::to_string(message.id) + " " +
                   kNotifications[static_cast<int>(message.notification)];
        }
        case user::MessageKind::kClose:
            return "close";
        case user::MessageKind::kSysCommand: {
            static constexpr const char* kCommands[] = {"minimize", "maximize", "restore", "close"};
            return std::string("system ") + kCommands[static_cast<int>(message.sysCommand)];
        }
        case user::MessageKind::kScroll: {
            static constexpr const char* kActions[] = {"line-up", "line-down", "page-up", "page-down",
                                                       "thumb",   "top",       "bottom"};
            return "scroll " + std::to_string(message.id) + " " + kActions[static_cast<int>(message.scroll)] +
                   " " + std::to_string(message.value);
        }
        case user::MessageKind::kPosted:
            return "posted " + std::to_string(message.id);
        case user::MessageKind::kActivate:
            return "activate";
    }
    // Reached only for a kind that none of the cases lists.
    return "?";
}

user::DialogProcedure MessageLog::Procedure() {
    // Captures this, so the MessageLog must outlive every dialog that uses the returned procedure.
    return [this](user::Dialog& dialog, const user::Message& message) {
        // Each message is logged before the handler sees it, whether or not it ends up handled.
        lines.push_back(Describe(message));
        // With no handler set, every message is reported as unhandled.
        return handle && handle(dialog, message);
    };
}

bool MessageLog::Saw(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::filesystem::path ScreenshotFolder() {
    std::filesystem::path folder = DUVO_SCREENSHOT_FOLDER;
    std::error_code ignored;
    // Creation errors are dropped; if the folder cannot be made, the later save just fails.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void SavePicture(const QPixmap& picture, const std::string& name) {
    picture.save(QString::fromStdString((ScreenshotFolder() / (name + ".png")).string()));
}

}  // namespace duvo::gui::test
