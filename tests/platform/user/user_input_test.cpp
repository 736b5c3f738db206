/*
 * Checks ApplyUserInput, which makes one UserInput on a dialog as a user would and returns an
 * empty string, or the reason the input could not be made. The fixture's modeless kSample dialog
 * records each command it gets as "id/notification". Its list 13 is filled with A: and B:, so
 * selection inputs have targets. The tests look at control state after each input, the commands
 * sent, how radio groups behave, and inputs that reach nothing.
 */
#include "platform/user/user_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/script_driver.h"
#include "test_dialogs.h"

namespace duvo::user {
namespace {

// Records the commands the dialog receives, as "id/notification".
class UserInputTest : public ::testing::Test {
  protected:
    UserInputTest() {
        dialog = driver.CreateModeless(
            test::kSample,
            [this](Dialog&, const Message& message) {
                if (message.kind == MessageKind::kCommand) {
                    received.push_back(std::to_string(message.id) + "/" +
                                       std::to_string(static_cast<int>(message.notification)));
                }
                // The procedure reports commands as handled and every other message as not.
                return message.kind == MessageKind::kCommand;
            },
            nullptr);
        // Two items only, so index 2 and the texts "C:" and "[SUB]" are missing for the failure
        // cases.
        dialog->AddItem(13, "A:");
        dialog->AddItem(13, "B:");
    }

    ScriptDriver driver;
    Dialog* dialog = nullptr;
    std::vector<std::string> received;
};

TEST_F(UserInputTest, InputReachesTheProcedureAsItsMessages) {
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::Press(10)), "");
    EXPECT_TRUE(dialog->Checked(10));  // checked before its procedure hears of it
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::Check(10, true)), "");  // already: nothing sent
    // Edit 12 allows five characters, so typing seven keeps ABCDE.
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::Type(12, "ABCDEFG")), "");
    EXPECT_EQ(dialog->Text(12), "ABCDE");
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::Type(12, "AB\r\nCD")), "");
    EXPECT_EQ(dialog->Text(12), "AB");  // a pasted second line stays out of a one-line box
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::SelectText(13, "B:")), "");
    EXPECT_EQ(dialog->Selection(13), 1);
    // Double-clicking by start first selects the item, which sends 13/1, and then sends the
    // double-click, 13/2.
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::DoubleClickStart(13, "a")), "");  // the first of A:, B:
    EXPECT_EQ(dialog->Selection(13), 0);
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::Press(21)), "");
    // Enter presses the default button 1, and Escape sends 2.
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::Enter()), "");
    EXPECT_EQ(ApplyUserInput(*dialog, UserInput::Escape()), "");
    // Press, Enter and Escape send notification 0, typing sends 3, selecting sends 1 and
    // double-clicking sends 2; the Check on an already checked box sends nothing.
    EXPECT_EQ(received, (std::vector<std::string>{"10/0", "12/3", "12/3", "13/1", "13/1", "13/2", "21/0", "1/0",
                                                  "2/0"}));
}

TEST_F(UserInputTest, ARadioButtonUnchecksOnlyItsGroup) {
    // kGroup on 20 and 22 puts 20 and 21 in one group and starts a new group at 22, so pressing 21
    // clears only 20.
    ApplyUserInput(*dialog, UserInput::Press(22));
    ApplyUserInput(*dialog, UserInput::Press(20));
    ApplyUserInput(*dialog, UserInput::Press(21));
    EXPECT_FALSE(dialog->Checked(20));
    EXPECT_TRUE(dialog->Checked(21));
    EXPECT_TRUE(dialog->Checked(22));
}

TEST_F(UserInputTest, WhatAUserCannotReachChangesNothing) {
    struct Case {
        UserInput input;
        const char* why;
    };
    const Case cases[] = {
        {UserInput::Press(11), "SAMPLE 11 is disabled"},
        {UserInput::Check(11, true), "SAMPLE 11 is disabled"},
        {UserInput::Select(14, 0), "SAMPLE 14 is hidden"},
        {UserInput::Type(99, "x"), "SAMPLE 99 is no control of the dialog"},
        {UserInput::Select(13, 2), "SAMPLE 13 has no item 2"},
        {UserInput::SelectText(13, "C:"), "SAMPLE 13 has no item \"C:\""},
        {UserInput::DoubleClickText(13, "[SUB]"), "SAMPLE 13 has no item \"[SUB]\""},
        {UserInput::DoubleClickStart(13, "C"), "SAMPLE 13 has no item beginning \"C\""},
        {UserInput::Select(12, 0), "SAMPLE 12 is no list"},
    };
    // Each reason names the dialog, the control and the cause; DescribeInput labels a failing
    // case.
    for (const Case& c : cases) EXPECT_EQ(ApplyUserInput(*dialog, c.input), c.why) << DescribeInput(c.input);
    // None of the failed inputs sent a command or changed 11 or the selection of 13.
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(dialog->Checked(11));
    EXPECT_EQ(dialog->Selection(13), -1);
}

}  // namespace
}  // namespace duvo::user
