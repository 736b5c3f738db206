/*
 * Builds a modeless dialog from the every-kind template whose procedure writes each message it
 * gets into a log. The tests then act on the Qt widgets through QTest, as a user would, and
 * compare the logged lines and the dialog's state. The constructor fills the lists and scroll bar
 * and clears the log, so each test sees only the messages its own input caused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "gui_test_support.h"
#include "test_templates.h"

namespace duvo::gui::test {
namespace {

using namespace every_kind;
using ::testing::ElementsAre;

// What the user does in a window reaches the dialog procedure as the messages the window system sent.
class DialogInput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    DialogInput() {
        driver.AddMenu(kEveryKindMenu);
        dialog = driver.CreateModeless(kEveryKindTemplate, log.Procedure(), nullptr);
        window = driver.WindowOf(dialog);
        // The items are added out of order; the list test expects row 1 to hold B.TXT, so the list
        // keeps them sorted.
        dialog->AddItem(kFiles, "B.TXT");
        dialog->AddItem(kFiles, "A.TXT");
        dialog->AddItem(kKinds, "360 k");
        dialog->AddItem(kKinds, "720 k");
        // With 0..1000 and position 500, a line down is reported as 501 and a page up as 400.
        dialog->SetRange(kScroll, 0, 1000);
        dialog->SetPosition(kScroll, 500);
        // The set-up calls above may log messages of their own; clearing leaves only what each
        // test does.
        log.lines.clear();
    }

    // qobject_cast gives null when the control's widget is not a T.
    template <typename T = QWidget>
    T* Widget(int id) {
        return qobject_cast<T*>(window->ControlWidget(id));
    }

    void Click(int id) { QTest::mouseClick(Widget(id), Qt::LeftButton); }

    GuiDriver driver;
    MessageLog log;
    user::Dialog* dialog = nullptr;
    DialogWindow* window = nullptr;
};

// Six clicks give five commands: the greyed button sends nothing.
TEST_F(DialogInput, ClicksOnButtons) {
    Click(user::kIdOk);
    Click(kCheck);
    Click(kLastRadio);
    // Control 16 shares a group with kFirstRadio: clicking kFirstRadio later unchecks it while
    // kOtherRadio, in another group, stays checked.
    Click(16);
    Click(kDisabledButton);  // greyed: nothing
    Click(kIconButton);
    EXPECT_THAT(log.lines, ElementsAre("command 1 clicked", "command 19 clicked", "command 17 clicked",
                                       "command 16 clicked", "command 28 clicked"));
    EXPECT_TRUE(dialog->Checked(kCheck));
    // A radio button checks itself and unchecks the others of its group only.
    dialog->Check(kOtherRadio, true);
    Click(kFirstRadio);
    EXPECT_TRUE(dialog->Checked(kFirstRadio));
    EXPECT_FALSE(dialog->Checked(16));
    EXPECT_TRUE(dialog->Checked(kOtherRadio));
    // The Qt widget must agree with the dialog's own record of the check.
    EXPECT_FALSE(Widget<QAbstractButton>(16)->isChecked());
}

TEST_F(DialogInput, ListSelectionsAndDoubleClicks) {
    QListWidget* files = Widget<QListWidget>(kFiles);
    // Clicking the centre of row 1's rectangle makes sure the click lands on that row.
    const QRect second = files->visualItemRect(files->item(1));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(dialog->Selection(kFiles), 1);
    EXPECT_EQ(dialog->Text(kFiles), "B.TXT");
    EXPECT_THAT(log.lines, ElementsAre("command 20 selection", "command 20 double-click"));

    log.lines.clear();
    QComboBox* kinds = Widget<QComboBox>(kKinds);
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Down);
    // The first Down picks row 0, the second moves to "720 k"; each change sends one selection
    // notice.
    EXPECT_EQ(dialog->Selection(kKinds), 0);
    QTest::keyClick(kinds, Qt::Key_Down);
    EXPECT_EQ(dialog->Text(kKinds), "720 k");
    EXPECT_THAT(log.lines, ElementsAre("command 21 selection", "command 21 selection"));
}

// Thirteen characters are typed into a field that holds 11, so "MY DISK LAB" stays and one text
// notice is logged per character that was kept.
TEST_F(DialogInput, TypedTextIsCutToTheLimit) {
    QTest::keyClicks(Widget(kName), "MY DISK LABEL");
    EXPECT_EQ(dialog->Text(kName), "MY DISK LAB");
    EXPECT_EQ(log.lines.size(), 11u);
    EXPECT_TRUE(log.Saw("command 11 text"));
    // The program's own change leaves the place where the user types alone.
    QTest::keyClick(Widget(kName), Qt::Key_Home);
    // Setting the same text while the cursor sits at the start must leave it at position 0.
    dialog->SetText(kName, "MY DISK LAB");
    EXPECT_EQ(Widget<QLineEdit>(kName)->cursorPosition(), 0);
}

TEST_F(DialogInput, ScrollBarsGoWhereTheDialogPutsThem) {
    QScrollBar* bar = Widget<QScrollBar>(kScroll);
    // The log shows where each move would go, but the bar stays at 500 because the procedure never
    // set the position.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_THAT(log.lines, ElementsAre("scroll 22 line-down 501", "scroll 22 page-up 400"));
    EXPECT_EQ(bar->value(), 500) << "nobody moved it";
    // The new handler answers every scroll by moving the bar to 900, so the jump to the maximum
    // ends there and not at 1000.
    log.handle = [](user::Dialog& d, const user::Message& m) {
        if (m.kind == user::MessageKind::kScroll) d.SetPosition(m.id, 900);
        return true;
    };
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar->value(), 900);
}

TEST_F(DialogInput, KeysOfADialog) {
    Widget(kName)->setFocus();
    QTest::keyClick(Widget(kName), Qt::Key_Return);  // the default button
    QTest::keyClick(Widget(kName), Qt::Key_Escape);  // the cancel command, handled or not
    Widget(user::kIdCancel)->setFocus();
    QTest::keyClick(Widget(user::kIdCancel), Qt::Key_Return);  // a focused button is the default for now
    EXPECT_THAT(log.lines, ElementsAre("command 1 clicked", "command 2 clicked", "command 2 clicked"));

    // Alt and a static text's letter go to the control after it.
    window->activateWindow();
    // Events are processed so the activation has taken effect before the Alt key is sent.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    Widget(kCheck)->setFocus();
    // N is the letter of the static text before kName, so focus goes to kName.
    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(window->focusWidget(), Widget(kName));
    // Tab goes from stop to stop in template order.
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    // kFirstRadio follows kName in the template's tab order.
    EXPECT_EQ(window->focusWidget(), Widget(kFirstRadio));
}

TEST_F(DialogInput, MenuCommandsAndTheWindowFrame) {
    QMenu* file = window->menuBar()->actions().front()->menu();
    file->actions().front()->trigger();
    // Closing logs a system close, then a close, and the default processing turns it into the
    // Cancel command.
    window->close();  // the close box: a system command, then the default processing
    window->showMinimized();
    EXPECT_TRUE(dialog->minimized());
    window->showNormal();
    EXPECT_THAT(log.lines, ElementsAre("command 40 clicked", "system close", "close", "command 2 clicked",
                                       "system minimize", "system restore"));
    // The close only reached the procedure as messages; the window stays because the procedure did
    // not end the dialog.
    EXPECT_TRUE(window->isVisible()) << "the procedure did not end it";
}

}  // namespace
}  // namespace duvo::gui::test
