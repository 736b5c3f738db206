/*
 * Checks the Dialog that ScriptDriver::CreateModeless builds from the kSample template. The tests
 * cover the starting state that the template's flags give, the order and selection of list items,
 * text reads limited by a buffer size, ids the dialog lacks, radio ranges and the clamping of
 * scroll positions. The fixture creates one modeless dialog for each test, with no procedure and
 * no owner, so the tests act on its controls directly.
 */
#include "platform/user/dialog.h"

#include <gtest/gtest.h>

#include "platform/user/script_driver.h"
#include "test_dialogs.h"

namespace duvo::user {
namespace {

class DialogTest : public ::testing::Test {
  protected:
    DialogTest() { dialog = driver.CreateModeless(test::kSample, nullptr, nullptr); }

    ScriptDriver driver;
    Dialog* dialog = nullptr;
};

TEST_F(DialogTest, StartsAsItsTemplateSays) {
    EXPECT_EQ(dialog->title(), "Sample");
    EXPECT_TRUE(dialog->visible());
    EXPECT_EQ(dialog->Text(30), "Label");
    // The kDisabled, kHidden and kDefault flags on 11, 14 and 1 give these results, and list 13
    // starts with no selection, which reads as -1.
    EXPECT_FALSE(dialog->Enabled(11));
    EXPECT_FALSE(dialog->ControlVisible(14));
    EXPECT_EQ(dialog->DefaultButton(), 1);
    EXPECT_EQ(dialog->Selection(13), -1);
}

TEST_F(DialogTest, ListsKeepTheirOrderAndSelection) {
    // List 13 has kSorted, so items are ordered without regard to case: a:, b:, C:.
    for (const char* item : {"b:", "C:", "a:"}) dialog->AddItem(13, item);
    EXPECT_EQ(dialog->Item(13, 0), "a:");
    EXPECT_EQ(dialog->Item(13, 1), "b:");
    EXPECT_EQ(dialog->Item(13, 2), "C:");
    dialog->Select(13, 1);
    // "A1" sorts to index 0, which pushes b: from index 1 to 2, and the selection still reads as
    // b:.
    dialog->AddItem(13, "A1");  // before the selection: it moves with its item
    EXPECT_EQ(dialog->Text(13), "b:");
    // FindPrefix ignores case, so "c:" finds C: at index 3 now that A1 sits in front of it.
    EXPECT_EQ(dialog->FindPrefix(13, "c:"), 3);
    EXPECT_EQ(dialog->FindPrefix(13, "D:"), -1);
    // Selecting an index past the end clears the selection instead of keeping the old one.
    dialog->Select(13, 9);
    EXPECT_EQ(dialog->Selection(13), -1);
    dialog->AddItem(14, "second");
    dialog->AddItem(14, "first");  // not sorted: in the order added
    EXPECT_EQ(dialog->Item(14, 0), "second");
    dialog->ClearList(14);
    EXPECT_EQ(dialog->ItemCount(14), 0);
}

TEST_F(DialogTest, ReadingTakesAtMostTheBuffer) {
    dialog->SetText(12, "LONGER THAN ELEVEN");
    // A limit of 11 returns the first 11 characters. SetText is not held to the edit's
    // five-character limit from the template.
    EXPECT_EQ(dialog->Text(12, 11), "LONGER THAN");
    EXPECT_EQ(dialog->Text(12), "LONGER THAN ELEVEN");
}

TEST_F(DialogTest, ControlsItDoesNotHaveReadAsEmpty) {
    dialog->SetText(99, "x");
    dialog->Check(99, true);
    dialog->Select(99, 0);
    EXPECT_EQ(dialog->Text(99), "");
    EXPECT_FALSE(dialog->Checked(99));
    EXPECT_FALSE(dialog->Enabled(99));
    // AddItem returns -1 for control 30, which is static text and not a list; index -1 on a real
    // list reads as empty.
    EXPECT_EQ(dialog->AddItem(30, "not a list"), -1);
    EXPECT_EQ(dialog->Item(13, -1), "");
}

TEST_F(DialogTest, CheckRadioChecksOneOfTheRange) {
    // Only the given id in the range 20 to 22 is checked, and the others in the range are cleared.
    dialog->CheckRadio(20, 22, 21);
    EXPECT_FALSE(dialog->Checked(20));
    EXPECT_TRUE(dialog->Checked(21));
    dialog->CheckRadio(20, 22, 22);
    EXPECT_FALSE(dialog->Checked(21));
    EXPECT_TRUE(dialog->Checked(22));
}

TEST_F(DialogTest, ScrollPositionsStayInTheirRange) {
    // With the range set as 10 and 0, a position of 50 clamps to 10 and a position of -3 clamps to
    // 0.
    dialog->SetRange(14, 10, 0);
    dialog->SetPosition(14, 50);
    EXPECT_EQ(dialog->Position(14), 10);
    dialog->SetPosition(14, -3);
    EXPECT_EQ(dialog->Position(14), 0);
}

}  // namespace
}  // namespace duvo::user
