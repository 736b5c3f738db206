/*
 * Checks ScriptDriver, which runs dialogs, message boxes and Esc polls from a script instead of
 * from a user. The script queues visits to named dialogs (At followed by Type, Press or Escape),
 * message box answers that can be tied to text in the message, and Esc presses at numbered calls
 * of EscapePressed. Each item is taken in order when needed, and Unused lists the ones never
 * taken. Every event is written to a transcript. Anything the script did not provide goes to the
 * OnFailure callback with the transcript so far, and the driver carries on with a fallback result.
 * RunMessageLoop delivers posted messages, then scripted input, to modeless windows until PostQuit
 * is called.
 */
#include "platform/user/script_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_dialogs.h"

namespace duvo::user {
namespace {

// Sets its label at initialisation and ends with the id of the button pressed.
bool SampleProcedure(Dialog& dialog, const Message& message) {
    // On kInitDialog the procedure sets label 30, and the transcript records this as a text line
    // right after open.
    if (message.kind == MessageKind::kInitDialog) {
        dialog.SetText(30, "Line one\nline two");
        return true;
    }
    // Only OK and Cancel end the dialog, and each uses its own id as the result that RunModal
    // returns.
    if (message.kind == MessageKind::kCommand && (message.id == kIdOk || message.id == kIdCancel)) {
        dialog.End(message.id);
        return true;
    }
    return false;
}

class ScriptDriverTest : public ::testing::Test {
  protected:
    ScriptDriverTest() {
        // Failures are collected in a vector instead of stopping the test, so each test can check
        // their count and text.
        driver.OnFailure([this](const std::string& failure) { failures.push_back(failure); });
    }

    ScriptDriver driver;
    std::vector<std::string> failures;
};

TEST_F(ScriptDriverTest, AModalDialogRunsItsVisitAndEndsWithItsResult) {
    // Visits for one name are taken in order: the first RunModal uses the Type and Press visit,
    // the second uses the Escape visit.
    driver.script().At("SAMPLE").Type(12, "AB").Press(kIdOk);
    driver.script().At("SAMPLE").Escape();
    EXPECT_EQ(driver.RunModal(test::kSample, SampleProcedure, nullptr), kIdOk);
    EXPECT_EQ(driver.RunModal(test::kSample, SampleProcedure, nullptr), kIdCancel);
    // Scripted input shows up as "> " lines, a change it causes as a following text line, and
    // close gives the result (1 for OK, 2 for Esc).
    EXPECT_EQ(driver.transcript().Text(),
              "open SAMPLE\n"
              "text SAMPLE 30 \"Line one\\nline two\"\n"
              "> SAMPLE type 12 \"AB\"\n"
              "text SAMPLE 12 \"AB\"\n"
              "> SAMPLE press 1\n"
              "close SAMPLE 1\n"
              "open SAMPLE\n"
              "text SAMPLE 30 \"Line one\\nline two\"\n"
              "> SAMPLE Esc\n"
              "close SAMPLE 2\n");
    EXPECT_TRUE(failures.empty());
    // Both visits were used up, so nothing is left unused.
    EXPECT_TRUE(driver.script().Unused().empty());
}

TEST_F(ScriptDriverTest, MessageBoxesTakeTheirAnswersInOrder) {
    // The answer tied to "overwrite" fits the first box, whose text contains that word; the untied
    // OK answer goes to the next box.
    driver.script().Answer(MessageBoxButton::kNo, "overwrite");
    driver.script().Answer(MessageBoxButton::kOk);
    EXPECT_EQ(driver.ShowMessageBox({"File exists.\nOverwrite? overwrite", "DUVODisk",
                                     MessageBoxIcon::kQuestion, MessageBoxButtons::kYesNo},
                                    nullptr),
              MessageBoxButton::kNo);
    EXPECT_EQ(driver.ShowMessageBox({"", "DUVODisk", MessageBoxIcon::kError}, nullptr),
              MessageBoxButton::kOk);
    // Each box gives one transcript line: its title, icon name, text with newlines escaped, and
    // the button returned.
    EXPECT_EQ(driver.transcript().lines(),
              (std::vector<std::string>{
                  "message \"DUVODisk\" question \"File exists.\\nOverwrite? overwrite\" -> No",
                  "message \"DUVODisk\" error \"\" -> OK"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptDriverTest, WhatTheScriptDidNotExpectFailsWithTheTranscript) {
    // The beep is recorded first, so it heads the transcript quoted in the first failure.
    driver.Beep();
    // No visit: the dialog ends at once as if cancelled.
    EXPECT_EQ(driver.RunModal(test::kSample, SampleProcedure, nullptr), kNoDialogResult);
    // A visit that leaves the dialog open.
    driver.script().At("SAMPLE").Type(12, "X");
    // Typing without a press leaves SAMPLE open, so the run ends with kNoDialogResult and the
    // failure "left SAMPLE open".
    EXPECT_EQ(driver.RunModal(test::kSample, SampleProcedure, nullptr), kNoDialogResult);
    // No answer; an answer to another text; an answer the box does not offer.
    EXPECT_EQ(driver.ShowMessageBox(
                  {"Gone", "DUVODisk", MessageBoxIcon::kError, MessageBoxButtons::kOkCancel}, nullptr),
              MessageBoxButton::kCancel);
    driver.script().Answer(MessageBoxButton::kOk, "Insert");
    // The answer is tied to "Insert" and does not fit "Remove", so this box fails too.
    driver.ShowMessageBox({"Remove", "DUVODisk"}, nullptr);
    driver.script().Answer(MessageBoxButton::kYes);
    // Yes is not offered by this box, so the call fails and returns kOk.
    EXPECT_EQ(driver.ShowMessageBox({"Done", "DUVODisk"}, nullptr), MessageBoxButton::kOk);
    // The five failures: the unvisited dialog, the one left open, "Gone", "Remove" and "Done".
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_NE(failures[0].find("Unexpected dialog: SAMPLE"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("Transcript so far:\nbeep\nopen SAMPLE\n"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("The script left SAMPLE open"), std::string::npos) << failures[1];
    EXPECT_NE(failures[2].find("Unexpected message box: message \"DUVODisk\" error \"Gone\""),
              std::string::npos);
    EXPECT_NE(failures[3].find("\"Remove\""), std::string::npos);
    EXPECT_NE(failures[4].find("\"Done\""), std::string::npos);
}

TEST_F(ScriptDriverTest, TheLoopSendsPostedMessagesThenInputUntilQuit) {
    std::vector<std::string> heard;
    // The main window records every message it gets, and message 3 makes it post quit with 7,
    // which becomes RunMessageLoop's result.
    Window* main =
        driver.CreatePlainWindow({"TestClass", "Main", "", 0, 0, 0, 0}, [&](Window&, const Message& message) {
            heard.push_back("main " + std::to_string(message.id));
            if (message.id == 3) driver.PostQuit(7);
            return true;
        });
    // Records its commands as NAME ID; Cancel destroys it (inside its own procedure), OK posts 3 to main.
    auto recorder = [&](const char* name) {
        // name is captured by value, and heard, driver and main by reference, since they outlive
        // the loop.
        return [&, name](Dialog& dialog, const Message& message) {
            if (message.kind != MessageKind::kCommand) return false;
            heard.push_back(std::string(name) + " " + std::to_string(message.id));
            if (message.id == kIdCancel) driver.Destroy(&dialog);
            if (message.id == kIdOk) main->Post(Message::Command(3));
            return true;
        };
    };
    Dialog* first = driver.CreateModeless(test::kSample, recorder("first"), main);
    first->Post(Message::Command(10));
    main->Post(Message::Command(1));
    first->Post(Message::Command(kIdCancel));
    first->Post(Message::Command(kIdOk));  // dropped: its window is gone by then
    // The visit is for the second dialog: it presses OK, which makes the recorder post 3 to main.
    driver.script().At("SAMPLE").Press(kIdOk);
    driver.CreateModeless(test::kSample, recorder("second"), main);

    EXPECT_EQ(driver.RunMessageLoop(), 7);
    // The posted messages come first in the order they were posted, the fourth is dropped, and
    // then the scripted press reaches the second dialog, whose post to main ends the loop.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 10", "main 1", "first 2", "second 1", "main 3"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptDriverTest, TheLoopEndsWhenNoInputWillCome) {
    driver.CreateModeless(test::kSample, SampleProcedure, nullptr);
    // With nothing posted and no script left, the loop returns 0 instead of waiting.
    EXPECT_EQ(driver.RunMessageLoop(), 0);
}

TEST_F(ScriptDriverTest, EscIsPressedAtTheScriptedPolls) {
    // Polls are counted from 1, so only the second call reports Esc, and poll 9 is never reached.
    driver.script().EscapeAtPoll(2);
    driver.script().EscapeAtPoll(9);
    EXPECT_FALSE(driver.EscapePressed());
    EXPECT_TRUE(driver.EscapePressed());
    EXPECT_FALSE(driver.EscapePressed());
    // An unused Esc is listed as "Esc at poll 9".
    EXPECT_EQ(driver.script().Unused(), std::vector<std::string>{"Esc at poll 9"});
}

}  // namespace
}  // namespace duvo::user
