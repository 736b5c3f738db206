#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "app/program.h"
#include "app/start_up.h"
#include "format/main_dialog.h"
#include "gui_test_support.h"
#include "support/temp_folder.h"

namespace duvo::gui::test {
namespace {

namespace md = format::main_dialog;

QAction* MenuEntry(QMenuBar* bar, const QString& text) {
    for (QAction* popup : bar->actions()) {
        for (QAction* entry : popup->menu()->actions()) {
            if (entry->text() == text) return entry;
        }
    }
    return nullptr;
}

// The program as `duvodisk` runs it, in a home directory of its own; the loop is not entered, so the
// test acts one step at a time.
class DesktopProgram : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    DesktopProgram() {
        driver.AddMenu(format::kHelpMenu);
        driver.SetDriveMapSource([this] { return program.machine ? &program.machine->driveMap() : nullptr; });
        started = app::StartProgram(program) && driver.DispatchPosted();
        window = driver.WindowOf(program.mainDialog);
    }

    duvo::test::TempFolder home;
    GuiDriver driver;
    app::Program program{driver, kernel::HomeDirectoryResult{home.path(), {}}, format::MainDialogShell(),
                         nullptr};
    bool started = false;
    DialogWindow* window = nullptr;
};

TEST_F(DesktopProgram, OpensTheMainDialog) {
    ASSERT_TRUE(started);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "DUVODisk v4.2");
    auto* drives = qobject_cast<QComboBox*>(window->ControlWidget(md::kDriveList));
    ASSERT_EQ(drives->count(), 2);
    EXPECT_EQ(drives->currentText(), "A:");
    EXPECT_FALSE(qobject_cast<QToolButton*>(window->ControlWidget(md::kAboutButton))->icon().isNull());
    SavePicture(window->grab(), "main_dialog");

    // Minimized, the dialog is called by its short name.
    window->showMinimized();
    EXPECT_EQ(window->windowTitle(), "DUVO");
    window->showNormal();
    EXPECT_EQ(window->windowTitle(), "DUVODisk v4.2");
}

TEST_F(DesktopProgram, ItsMenusReachHelpAndTheDrivesAndExitClosesTheHelp) {
    ASSERT_NE(window, nullptr);
    QAction* usingHelp = MenuEntry(window->menuBar(), QStringLiteral("&Using DUVO"));
    ASSERT_NE(usingHelp, nullptr);
    usingHelp->trigger();
    ASSERT_NE(driver.helpWindow(), nullptr);
    EXPECT_EQ(driver.helpWindow()->topic(), 810);
    SavePicture(driver.helpWindow()->grab(), "help_window");

    QAction* drives = MenuEntry(window->menuBar(), QStringLiteral("&Drives..."));
    ASSERT_NE(drives, nullptr);
    drives->trigger();
    ASSERT_NE(driver.drivesWindow(), nullptr);
    EXPECT_TRUE(driver.drivesWindow()->isVisible());
    EXPECT_EQ(driver.drivesWindow()->list()->topLevelItemCount(), 3);
    SavePicture(driver.drivesWindow()->grab(), "drives_window");

    QTest::mouseClick(window->ControlWidget(md::kExit), Qt::LeftButton);
    EXPECT_FALSE(driver.helpWindow()->isVisible());
    EXPECT_FALSE(driver.DispatchPosted()) << "the quit message waits";
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DesktopProgram, ShowsItsMessagesOverTheMainDialog) {
    ASSERT_NE(window, nullptr);
    WhenWaiting([this] {
        QMessageBox* box = ShownMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), window);
        SavePicture(box->grab(), "message_box");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(program.Message("ERROR: Disk is write protected.", "DUVODisk", user::MessageBoxIcon::kError),
              user::MessageBoxButton::kOk);
}

}  // namespace
}  // namespace duvo::gui::test
