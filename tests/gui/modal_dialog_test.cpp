/*
 * Runs the prompt template as a modal dialog through GuiDriver::RunModal and answers it each way a
 * user can. It checks the result each way gives and that no modal dialog is left afterwards. A
 * second test opens a modeless owner and then, from inside the prompt's modal loop, clicks the
 * owner, ejects drive A in the drives window and answers OK. It expects the owner to have received
 * no messages and the eject to have taken effect. The fixture makes sure the application exists
 * once per suite and logs every message the prompt receives.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "gui_test_support.h"
#include "platform/drives/drive_map.h"
#include "support/temp_folder.h"
#include "test_templates.h"

namespace duvo::gui::test {
namespace {

constexpr int kOk = 101;
constexpr int kCancel = 102;

// The insert-disk prompt's way: OK ends it with 1, Cancel with 0, and it handles no cancel command.
bool PromptProcedure(user::Dialog& dialog, const user::Message& message) {
    // Anything but a command from one of these two controls is left unhandled, so Esc and the
    // close box end nothing by themselves.
    if (message.kind != user::MessageKind::kCommand || (message.id != kOk && message.id != kCancel))
        return false;
    dialog.End(message.id == kOk ? 1 : 0);
    return true;
}

class ModalDialog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // Each test gets a fresh log whose handler is the prompt procedure, so every message is
    // recorded before it is handled.
    ModalDialog() { log.handle = PromptProcedure; }

    GuiDriver driver;
    MessageLog log;
};

// One way to answer: a name for the trace, the act performed on the shown dialog and the result
// RunModal has to return.
struct Answer {
    const char* name;
    std::function<void(DialogWindow&)> give;
    int result;
};

TEST_F(ModalDialog, IsAnsweredTheWaysAUserAnswers) {
    const Answer kAnswers[] = {
        {"click OK", [](DialogWindow& w) { QTest::mouseClick(w.ControlWidget(kOk), Qt::LeftButton); }, 1},
        {"click Cancel", [](DialogWindow& w) { QTest::mouseClick(w.ControlWidget(kCancel), Qt::LeftButton); },
         0},
        {"Enter", [](DialogWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, 1},
        {"Esc does nothing, then OK",
         [](DialogWindow& w) {
             QTest::keyClick(&w, Qt::Key_Escape);
             QTest::mouseClick(w.ControlWidget(kOk), Qt::LeftButton);
         },
         1},
        {"the close box does nothing without a system menu, then Cancel",
         [](DialogWindow& w) {
             // close() stands in for the title bar's close box. The dialog stays open, and Cancel
             // then ends it with 0.
             w.close();
             QTest::mouseClick(w.ControlWidget(kCancel), Qt::LeftButton);
         },
         0},
    };
    for (const Answer& answer : kAnswers) {
        SCOPED_TRACE(answer.name);
        // The row is captured by reference and outlives the action, because RunModal blocks until
        // that action ends the dialog.
        WhenWaiting([&answer] {
            DialogWindow* shown = ShownModalDialog();
            ASSERT_NE(shown, nullptr);
            answer.give(*shown);
        });
        EXPECT_EQ(driver.RunModal(kPromptTemplate, log.Procedure(), nullptr), answer.result);
        EXPECT_EQ(ShownModalDialog(), nullptr) << "the dialog is gone when it has answered";
    }
}

TEST_F(ModalDialog, BlocksItsOwnerButNotTheDrivesWindow) {
    duvo::test::TempFolder home;
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(home.path());
    // The driver reads drive state through this source, so loaded has to stay alive for the rest
    // of the test.
    driver.SetDriveMapSource([&loaded] { return &loaded.map; });
    // The eject at the end only shows if a disk is in A when the test starts.
    ASSERT_TRUE(loaded.map.Floppy('A')->HasMedium());

    MessageLog ownerLog;
    user::Dialog* owner = driver.CreateModeless(kEveryKindTemplate, ownerLog.Procedure(), nullptr);
    // Messages from creating the owner are dropped, so only those that arrive while the prompt is
    // up are counted.
    ownerLog.lines.clear();
    WhenWaiting([&] {
        // The user clicks into the main dialog (nothing happens), then ejects the disk in the drives
        // window, then answers the prompt.
        QWidget* ownerButton = driver.WindowOf(owner)->ControlWidget(user::kIdOk);
        // The click is sent to the window at the button's position in window coordinates. That
        // makes it go through Qt's modal blocking like a real click, instead of reaching the
        // button directly.
        QTest::mouseClick(driver.WindowOf(owner)->windowHandle(), Qt::LeftButton, {},
                          ownerButton->mapTo(ownerButton->window(), ownerButton->rect().center()));
        driver.OpenDrivesWindow();
        DrivesWindow* drives = driver.drivesWindow();
        drives->SelectLetter('A');
        QPushButton* eject = drives->findChild<QPushButton*>(QStringLiteral("Eject"));
        ASSERT_NE(eject, nullptr);
        QTest::mouseClick(drives->windowHandle(), Qt::LeftButton, {},
                          eject->mapTo(drives, eject->rect().center()));
        // Answering OK ends the modal loop, so RunModal below returns 1.
        QTest::mouseClick(ShownModalDialog()->ControlWidget(kOk), Qt::LeftButton);
    });
    EXPECT_EQ(driver.RunModal(kPromptTemplate, log.Procedure(), owner), 1);
    EXPECT_TRUE(ownerLog.lines.empty()) << ownerLog.lines.front();
    EXPECT_FALSE(loaded.map.Floppy('A')->HasMedium());
}

}  // namespace
}  // namespace duvo::gui::test
