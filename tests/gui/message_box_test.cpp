/*
 * Shows a message box through GuiDriver::ShowMessageBox once for each row of kCases and answers it
 * from inside its modal loop. Each time it checks the caption, the text, the icon, the button
 * count and the button returned. Each row pairs the program's icon and button set with a user act,
 * the answer expected and the Qt icon that should appear.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include "gui/message_box_window.h"
#include "gui_test_support.h"

namespace duvo::gui::test {
namespace {

using user::MessageBoxButton;
using user::MessageBoxButtons;
using user::MessageBoxIcon;

// How the user answers a box. The clicks press the box's standard buttons, and the Esc acts use
// the keyboard.
enum class Act { kClickYes, kClickNo, kClickRetry, kClickOk, kEscape, kEscapeThenEnter };

// One case: what the program asks for (icon, buttons), what the user does (act), what the program
// gets back (answer) and which Qt icon has to show (shownIcon).
struct BoxCase {
    MessageBoxIcon icon;
    MessageBoxButtons buttons;
    Act act;
    MessageBoxButton answer;
    QMessageBox::Icon shownIcon;
};

constexpr BoxCase kCases[] = {
    {MessageBoxIcon::kError, MessageBoxButtons::kOk, Act::kClickOk, MessageBoxButton::kOk,
     QMessageBox::Critical},
    {MessageBoxIcon::kQuestion, MessageBoxButtons::kYesNo, Act::kClickNo, MessageBoxButton::kNo,
     QMessageBox::Question},
    {MessageBoxIcon::kInformation, MessageBoxButtons::kOk, Act::kEscape, MessageBoxButton::kOk,
     QMessageBox::Information},
    {MessageBoxIcon::kWarning, MessageBoxButtons::kOkCancel, Act::kEscape, MessageBoxButton::kCancel,
     QMessageBox::Warning},
    {MessageBoxIcon::kQuestion, MessageBoxButtons::kYesNoCancel, Act::kEscape, MessageBoxButton::kCancel,
     QMessageBox::Question},
    // A Yes or No question must be answered: Esc does nothing, Enter takes the first button.
    {MessageBoxIcon::kQuestion, MessageBoxButtons::kYesNo, Act::kEscapeThenEnter, MessageBoxButton::kYes,
     QMessageBox::Question},
    {MessageBoxIcon::kError, MessageBoxButtons::kRetryCancel, Act::kClickRetry, MessageBoxButton::kRetry,
     QMessageBox::Critical},
    {MessageBoxIcon::kNone, MessageBoxButtons::kYesNoCancel, Act::kClickYes, MessageBoxButton::kYes,
     QMessageBox::NoIcon},
};

// A click act needs its button to be offered, because box.button gives null for a button the box
// lacks; each row's act has to match its button set.
void Perform(QMessageBox& box, Act act) {
    switch (act) {
        case Act::kClickYes:
            return QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
        case Act::kClickNo:
            return QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
        case Act::kClickRetry:
            return QTest::mouseClick(box.button(QMessageBox::Retry), Qt::LeftButton);
        case Act::kClickOk:
            return QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        case Act::kEscape:
            return QTest::keyClick(&box, Qt::Key_Escape);
        case Act::kEscapeThenEnter:
            QTest::keyClick(&box, Qt::Key_Escape);
            box.close();
            // Esc and then close() are both refused on a Yes/No box. The box has to be visible
            // still, and ASSERT_TRUE returns from Perform early if it is not.
            ASSERT_TRUE(box.isVisible());
            // Enter picks the default button, which the case expects to be Yes.
            return QTest::keyClick(&box, Qt::Key_Return);
    }
}

TEST(MessageBox, ShowsCaptionIconTextAndButtonsAndGivesTheAnswer) {
    EnsureApplication();
    GuiDriver driver;
    for (const BoxCase& each : kCases) {
        SCOPED_TRACE(std::string(user::MessageBoxIconName(each.icon)) + " answered " +
                     user::MessageBoxButtonName(each.answer));
        const user::MessageBoxRequest request{"ERROR: Disk is write protected.\nTry again.", "DUVODisk",
                                              each.icon, each.buttons};
        // This is queued before ShowMessageBox, which blocks. The lambda runs inside the box's
        // loop, and its act ends that loop. The reference captures stay valid because the call has
        // not yet returned.
        WhenWaiting([&] {
            QMessageBox* box = ShownMessageBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "DUVODisk");
            EXPECT_EQ(box->text(), "ERROR: Disk is write protected.\nTry again.");
            EXPECT_EQ(box->icon(), each.shownIcon);
            int offered = 0;
            for (MessageBoxButton button :
                 {MessageBoxButton::kOk, MessageBoxButton::kCancel, MessageBoxButton::kRetry,
                  MessageBoxButton::kYes, MessageBoxButton::kNo}) {
                // Counts the offered buttons among the five kinds; a set offering Yes, No and
                // Cancel gives 3.
                offered += user::Offers(each.buttons, button);
            }
            EXPECT_EQ(box->buttons().size(), offered);
            Perform(*box, each.act);
        });
        // Returns only after Perform has answered the box, so the answer can be checked right
        // here.
        EXPECT_EQ(driver.ShowMessageBox(request, nullptr), each.answer);
    }
}

}  // namespace
}  // namespace duvo::gui::test
