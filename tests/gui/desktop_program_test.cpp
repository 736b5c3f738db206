#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/boot_file_list_dialog.h"
#include "app/disk_prompt.h"
#include "app/program.h"
#include "app/prompt_disk_text.h"
#include "app/settings.h"
#include "app/setup_dialog.h"
#include "app/start_up.h"
#include "app/status_box.h"
#include "format/main_dialog.h"
#include "gui_test_support.h"
#include "support/temp_folder.h"

namespace duvo::gui::test {
namespace {

namespace md = format::main_dialog;
namespace sd = app::setup_dialog;
namespace bf = app::boot_file_list;

// The modal dialog on the screen when it is the one of that template.
DialogWindow* ShownModal(const user::DialogTemplate& dialogTemplate) {
    DialogWindow* shown = ShownModalDialog();
    return shown && shown->dialog().name() == dialogTemplate.name ? shown : nullptr;
}

QAction* MenuEntry(QMenuBar* bar, const QString& text) {
    for (QAction* popup : bar->actions()) {
        if (popup->text() == text) return popup;  // a command of the bar itself
        if (!popup->menu()) continue;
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
        driver.AddMenu(app::kBootMenu);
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

// The template holds "NSA secure format" disabled; the rules that free it run on every message the
// dialog gets, and a window just shown gets one before the user can click.
TEST_F(DesktopProgram, AFreshWindowShowsTheControlRulesApplied) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ControlWidget(md::kSecureFormat)->isEnabled());
    EXPECT_FALSE(window->ControlWidget(md::kKeepBootBlock)->isEnabled());  // quick format is off
    EXPECT_FALSE(window->ControlWidget(md::kSystemDrive)->isEnabled());    // and so is the system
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

// The user holds Esc down until the status box goes away.
void HoldEscapeWhileShown(QWidget* box) {
    QTimer::singleShot(0, qApp, [box] {
        if (!box->isVisible()) return;
        PressLater(box, Qt::Key_Escape);
        HoldEscapeWhileShown(box);
    });
}

TEST_F(DesktopProgram, FormatsInTheStatusBoxUntilEscStopsIt) {
    ASSERT_NE(window, nullptr);
    DialogWindow* status = driver.WindowOf(program.statusBox);
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());
    std::string prompt;
    WhenReady([] { return ShownModalDialog() != nullptr; },
              [&prompt] {
                  DialogWindow* box = ShownModalDialog();
                  prompt = box->dialog().Text(app::kPromptText);
                  SavePicture(box->grab(), "disk_prompt");
                  QTest::mouseClick(box->ControlWidget(app::kPromptOk), Qt::LeftButton);
              });
    WhenReady(
        [status] {
            return status->isVisible() &&
                   status->dialog().Text(app::status_box::kDetail).starts_with("Cylinder: 20 ");
        },
        [status] {
            SavePicture(status->grab(), "status_box");
            HoldEscapeWhileShown(status);
        });
    std::string message;
    WhenReady([] { return ShownMessageBox() != nullptr; },
              [&message] {
                  message = ShownMessageBox()->text().toStdString();
                  QTest::keyClick(ShownMessageBox(), Qt::Key_Return);
              });

    QTest::mouseClick(window->ControlWidget(md::kDoFormat), Qt::LeftButton);
    EXPECT_EQ(prompt, "Insert DoubleDensity disk into drive A:");
    // The empty box went with the Esc that stopped the format; the message stayed.
    EXPECT_EQ(message, "ERROR: Disk formatting interrupted.\nDisk will not be usable");
    // Esc counts at the poll before the next track after the key arrives; the box paints only at the
    // screen's pace, so the key may come a track later than the line that prompted it.
    const std::string stoppedAt = status->dialog().Text(app::status_box::kDetail);
    EXPECT_TRUE(stoppedAt == "Cylinder: 20   Head: 0" || stoppedAt == "Cylinder: 20   Head: 1" ||
                stoppedAt == "Cylinder: 21   Head: 0")
        << stoppedAt;
    EXPECT_FALSE(status->isVisible());
}

// The user opens Setup, picks "10" in the retry list, types a new first message, unchecks a boot file
// in the list of its menu, and presses OK in both: the settings file holds what they chose.
TEST_F(DesktopProgram, SetupWritesWhatTheUserChose) {
    ASSERT_NE(window, nullptr);
    WhenReady([] { return ShownModal(app::kBootFileListTemplate) != nullptr; },
              [] {
                  DialogWindow* list = ShownModal(app::kBootFileListTemplate);
                  SavePicture(list->grab(), "boot_file_list");
                  QTest::mouseClick(list->ControlWidget(bf::RowCheck(3)), Qt::LeftButton);
                  QTest::mouseClick(list->ControlWidget(bf::kOk), Qt::LeftButton);
              });
    WhenReady([] { return ShownModal(app::kSetupDialogTemplate) != nullptr; },
              [] {
                  DialogWindow* setup = ShownModal(app::kSetupDialogTemplate);
                  SavePicture(setup->grab(), "setup_dialog");
                  QWidget* retry = setup->ControlWidget(sd::kRetryCount);
                  retry->setFocus();
                  QTest::keyClick(retry, Qt::Key_End);
                  QWidget* message = setup->ControlWidget(sd::kMessage1);
                  message->setFocus();
                  QTest::keyClick(message, Qt::Key_A, Qt::ControlModifier);
                  QTest::keyClicks(message, "Hello floppy~^");
                  QAction* bootFiles = MenuEntry(setup->menuBar(), QStringLiteral("&Boot files"));
                  ASSERT_NE(bootFiles, nullptr);
                  bootFiles->trigger();
                  QTest::mouseClick(setup->ControlWidget(sd::kOk), Qt::LeftButton);
              });
    QTest::mouseClick(window->ControlWidget(md::kSetup), Qt::LeftButton);
    const std::string saved = duvo::test::ReadText(home / app::kSettingsFileName);
    for (const char* line : {"\nRetry=9\n", "\nBootmsg1=Hello floppy~^\n", "\nNumBootFiles=2\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    EXPECT_EQ(program.settings.retry, 9);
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
