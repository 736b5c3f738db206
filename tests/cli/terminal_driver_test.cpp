/*
 * Tests TerminalDriver, which plays the program's dialogs and message boxes on a terminal. A
 * message box prints as one captioned line on standard error. A dialog is answered from a script,
 * from an answerer callback, or else by its default button, and a dialog can be chosen to print
 * its text on standard output. Progress of chosen controls is drawn over a single line of standard
 * error, but only when that stream is a terminal. errorShown turns true after an error box or
 * after input the dialog cannot take.
 */
#include "cli/terminal_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace duvo::cli {
namespace {

using user::ControlKind;
using user::MessageBoxButton;
using user::MessageBoxButtons;
using user::MessageBoxIcon;

// Rows come from the y position: 126 and 127 share y 10 and print as one line, 128 prints alone,
// and 101 is the default button an unscripted run ends with.
constexpr user::ControlTemplate kBoxControls[] = {
    {126, ControlKind::kText, "Formatted:", 10, 10, 80, 10},       // a text
    {127, ControlKind::kText, "1,457,664 bytes", 90, 10, 80, 10},  // on the same row
    {128, ControlKind::kText, "second row", 10, 30, 80, 10},       // a row of its own
    {101, ControlKind::kPushButton, "&OK", 10, 50, 40, 14, user::kDefault},
    {102, ControlKind::kPushButton, "&Cancel", 60, 50, 40, 14},
};
// The name "SBOX" is the key that scripts, answerers, printing and progress use to find this
// dialog.
constexpr user::DialogTemplate kBox = {"SBOX",  "Done",      0, 0, 180, 70, user::kVisibleDialog,
                                       nullptr, kBoxControls};

// The list box uses the OEM font, so its items print through code page 437.
constexpr user::ControlTemplate kListControls[] = {
    {150, ControlKind::kListBox, "", 10, 10, 160, 40, user::kOemFont},  // bytes of a disk
    {151, ControlKind::kText, "", 10, 60, 160, 10},                      // the count of presses
    {152, ControlKind::kPushButton, "&More", 10, 80, 40, 14},
    {101, ControlKind::kPushButton, "&OK", 60, 80, 40, 14, user::kDefault},
};
constexpr user::DialogTemplate kList = {"LIST", "List", 0, 0, 180, 100, user::kVisibleDialog, nullptr,
                                        kListControls};

// Ends the dialog with the command's id, so RunModal returns the id of the button pressed. Every
// other message is left unhandled.
bool EndWithButton(user::Dialog& dialog, const user::Message& message) {
    if (message.kind != user::MessageKind::kCommand) return false;
    dialog.End(message.id);
    return true;
}

class TerminalDriverTest : public ::testing::Test {
  protected:
    // Progress is drawn only when errIsTerminal is true.
    TerminalDriver Driver(bool errIsTerminal = false) { return TerminalDriver(out, err, errIsTerminal); }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TerminalDriverTest, MessageBoxesPrintOnOneLineOfStandardError) {
    TerminalDriver driver = Driver();
    // This scripted answer applies to the box whose text holds "Overwrite". The unscripted boxes
    // below get kOk, kYes or kCancel according to their buttons.
    driver.script().Answer(MessageBoxButton::kNo, "Overwrite");
    // The line break and the space after it print as a single space.
    EXPECT_EQ(driver.ShowMessageBox({"Disk was formatted as a non-DOS disk,\n 512 bytes per sector.",
                                     "DUVODisk", MessageBoxIcon::kInformation},
                                    nullptr),
              MessageBoxButton::kOk);
    EXPECT_FALSE(driver.errorShown());
    EXPECT_EQ(driver.ShowMessageBox(
                  {"Overwrite?", "DUVODisk", MessageBoxIcon::kQuestion, MessageBoxButtons::kYesNo}, nullptr),
              MessageBoxButton::kNo);
    EXPECT_EQ(driver.ShowMessageBox(
                  {"Again?", "DUVODisk", MessageBoxIcon::kQuestion, MessageBoxButtons::kYesNo}, nullptr),
              MessageBoxButton::kYes);
    EXPECT_EQ(driver.ShowMessageBox(
                  {"Retry?", "DUVODisk", MessageBoxIcon::kWarning, MessageBoxButtons::kRetryCancel}, nullptr),
              MessageBoxButton::kCancel);
    // An empty error message prints no line, yet it still sets errorShown. The information box
    // above left it false, so the icon decides this.
    EXPECT_EQ(driver.ShowMessageBox({"", "DUVODisk", MessageBoxIcon::kError}, nullptr),
              MessageBoxButton::kOk);
    EXPECT_TRUE(driver.errorShown());
    EXPECT_EQ(err.str(),
              "DUVODisk: Disk was formatted as a non-DOS disk, 512 bytes per sector.\n"
              "DUVODisk: Overwrite?\nDUVODisk: Again?\nDUVODisk: Retry?\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(TerminalDriverTest, AnUnscriptedDialogIsAnsweredWithItsDefaultButton) {
    TerminalDriver driver = Driver();
    EXPECT_EQ(driver.RunModal(kBox, EndWithButton, nullptr), 101);
    EXPECT_EQ(out.str(), "");
    // Once Press(102) is scripted, the dialog ends with 102. PrintWhenOpened prints each row's
    // texts joined by one space, and prints no buttons.
    driver.script().At("SBOX").Press(102);
    driver.PrintWhenOpened("SBOX");
    EXPECT_EQ(driver.RunModal(kBox, EndWithButton, nullptr), 102);
    EXPECT_EQ(out.str(), "Formatted: 1,457,664 bytes\nsecond row\n");
    EXPECT_FALSE(driver.errorShown());
}

// The answerer is asked each time the dialog waits, until it has nothing to give; then the default
// button answers. What the OEM font shows prints through code page 437.
TEST_F(TerminalDriverTest, AnAnswererGivesInputUntilItHasNoneAndOemTextPrintsAsThePcShowedIt) {
    TerminalDriver driver = Driver();
    int asked = 0;
    // Three presses of 152 come back, then nothing on the fourth ask, so asked ends at 4 and the
    // default OK ends the dialog with 101.
    driver.AnswerWith("LIST", [&asked](const user::Dialog&) -> std::optional<user::UserInput> {
        if (++asked > 3) return std::nullopt;
        return user::UserInput::Press(152);
    });
    // Only the list items print, once, and the "3 presses" text does not appear in the output.
    driver.PrintWhenSettled("LIST");
    int presses = 0;
    const int result = driver.RunModal(
        kList,
        [&presses](user::Dialog& dialog, const user::Message& message) {
            if (message.kind == user::MessageKind::kInitDialog) {
                // These items hold raw OEM bytes, and the expected output shows them converted to
                // UTF-8.
                dialog.AddItem(150, "CAF\x90  .TXT");
                dialog.AddItem(150, "\xB0\xB1\x01");
                return true;
            }
            if (message.kind != user::MessageKind::kCommand) return false;
            if (message.id == 152) {
                dialog.SetText(151, std::to_string(++presses) + " presses");
                return true;
            }
            dialog.End(message.id);
            return true;
        },
        nullptr);
    EXPECT_EQ(result, 101);
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(out.str(), "CAF\u00C9  .TXT\n\u2591\u2592\u263A\n");
    EXPECT_FALSE(driver.errorShown());
}

TEST_F(TerminalDriverTest, AnAnswererWhoseInputCannotBeGivenIsAskedNoMore) {
    TerminalDriver driver = Driver();
    int asked = 0;
    // Control 999 is not in SBOX, so the answerer is dropped after its first answer, the default
    // button ends the dialog, and an error is recorded.
    driver.AnswerWith("SBOX", [&asked](const user::Dialog&) -> std::optional<user::UserInput> {
        ++asked;
        return user::UserInput::Press(999);
    });
    EXPECT_EQ(driver.RunModal(kBox, EndWithButton, nullptr), 101);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(driver.errorShown());
}

TEST_F(TerminalDriverTest, InputAUserCouldNotGiveIsAnError) {
    TerminalDriver driver = Driver();
    // Typing into the missing control 999 is reported by dialog name and id on standard error, and
    // the run still ends with 101.
    driver.script().At("SBOX").Type(999, "x").Press(101);
    EXPECT_EQ(driver.RunModal(kBox, EndWithButton, nullptr), 101);
    EXPECT_EQ(err.str(), "duvo: SBOX 999 is no control of the dialog\n");
    EXPECT_TRUE(driver.errorShown());
}

TEST_F(TerminalDriverTest, ProgressShowsOnOneLineOnlyOnATerminal) {
    // The same steps run once without a terminal and once with one; only the terminal run draws
    // progress.
    for (bool terminal : {false, true}) {
        err.str("");
        TerminalDriver driver = Driver(terminal);
        // Progress watches 126 and 127, which are drawn joined by two spaces rather than the
        // single space PrintWhenOpened uses.
        driver.ShowProgressOf("SBOX", {126, 127});
        user::Dialog* box = driver.CreateModeless(kBox, EndWithButton, nullptr);
        // On a terminal, each repaint writes a carriage return, the watched texts and the ANSI
        // erase-to-end-of-line sequence. The message box that follows first ends the progress line
        // with a newline.
        box->Repaint();
        box->SetText(127, "2,000 bytes");
        box->Repaint();
        driver.ShowMessageBox({"ERROR: Disk is write protected.", "DUVODisk", MessageBoxIcon::kError},
                              nullptr);
        EXPECT_EQ(err.str(), terminal ? "\rFormatted:  1,457,664 bytes\x1b[K\rFormatted:  2,000 bytes\x1b[K\n"
                                        "DUVODisk: ERROR: Disk is write protected.\n"
                                      : "DUVODisk: ERROR: Disk is write protected.\n")
            << terminal;
    }
}

}  // namespace
}  // namespace duvo::cli
