#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "gui_test_support.h"
#include "test_templates.h"

namespace duvo::gui::test {
namespace {

class EscapePoll : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    GuiDriver driver;
    MessageLog log;
    user::Dialog* dialog = driver.CreateModeless(kEveryKindTemplate, log.Procedure(), nullptr);
    DialogWindow* window = driver.WindowOf(dialog);
};

TEST_F(EscapePoll, NoticesEscAndDispatchesNothingElse) {
    QWidget* ok = window->ControlWidget(user::kIdOk);
    log.lines.clear();
    ClickLater(ok);
    PressLater(window, Qt::Key_Escape);
    EXPECT_TRUE(driver.EscapePressed());
    EXPECT_TRUE(log.lines.empty()) << "a click while busy started " << log.lines.front();
    EXPECT_FALSE(driver.EscapePressed()) << "the answer is about the time since the last question";

    PressLater(window, Qt::Key_Space);
    EXPECT_FALSE(driver.EscapePressed());

    // The same click when the program is not busy is a click.
    ClickLater(ok);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.Saw("command 1 clicked"));
}

// Counts the paints a window gets.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget* window) { window->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// An operation repaints after every change, many times faster than a screen shows; the window paints
// far fewer times, and at the next refresh it shows the last texts and bar.
TEST_F(EscapePoll, RepaintsAreHeldToTheScreensRefreshAndShowTheLatestState) {
    constexpr int kChanges = 400;
    auto* bytes = qobject_cast<QLabel*>(window->ControlWidget(every_kind::kBytes));
    ASSERT_NE(bytes, nullptr);
    dialog->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    PaintCounter counter(bytes);
    for (int change = 1; change <= kChanges; ++change) {
        dialog->SetText(every_kind::kBytes, std::to_string(change) + " bytes");
        dialog->SetPosition(every_kind::kProgress, change * 100 / kChanges);
        dialog->Repaint();
        if (change % 4 == 0) driver.EscapePressed();  // once a track, as the format asks
    }
    EXPECT_LT(counter.paints, kChanges / 4) << "the window painted at almost every repaint";

    const int paintsBefore = counter.paints;
    for (int wait = 0; wait < 500 && (!window->updatesEnabled() || counter.paints == paintsBefore); ++wait) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(window->updatesEnabled());

    EXPECT_GT(counter.paints, paintsBefore) << "the last state was never painted";
    EXPECT_EQ(bytes->text(), QString::number(kChanges) + " bytes");
    EXPECT_EQ(qobject_cast<QProgressBar*>(window->ControlWidget(every_kind::kProgress))->value(), 100);
}

TEST_F(EscapePoll, StopsALongOperationWhoseMessageStaysUp) {
    constexpr int kTracks = 160;
    constexpr int kStatusLine = every_kind::kHiddenText;
    int tracksDone = 0;
    std::string shownMessage;
    log.handle = [&](user::Dialog& d, const user::Message& m) {
        if (m.kind != user::MessageKind::kCommand || m.id != user::kIdOk) return false;
        driver.EscapePressed();  // an earlier key press does not stop the operation
        for (int track = 0; track < kTracks; ++track) {
            d.SetText(kStatusLine,
                      "Cylinder: " + std::to_string(track / 2) + "   Head: " + std::to_string(track % 2));
            d.SetPosition(every_kind::kProgress, track * 100 / kTracks);
            d.Repaint();
            if (track == 40) PressLater(window, Qt::Key_Escape);  // the user changes their mind
            if (driver.EscapePressed()) break;
            ++tracksDone;
        }
        // The empty box first, then the message; the stopping key took the first one away.
        WhenWaiting([&] {
            shownMessage = ShownMessageBox()->text().toStdString();
            QTest::keyClick(ShownMessageBox(), Qt::Key_Return);
        });
        driver.ShowMessageBox({"", "DUVODisk", user::MessageBoxIcon::kError}, &d);
        driver.ShowMessageBox(
            {"ERROR: Disk formatting interrupted.", "DUVODisk", user::MessageBoxIcon::kError}, &d);
        return true;
    };
    dialog->ShowControl(kStatusLine, true);
    PressLater(window, Qt::Key_Escape);  // before the operation starts
    QTest::mouseClick(window->ControlWidget(user::kIdOk), Qt::LeftButton);
    EXPECT_EQ(tracksDone, 40);
    EXPECT_EQ(shownMessage, "ERROR: Disk formatting interrupted.");
    EXPECT_EQ(dialog->Text(kStatusLine), "Cylinder: 20   Head: 0");
}

}  // namespace
}  // namespace duvo::gui::test
