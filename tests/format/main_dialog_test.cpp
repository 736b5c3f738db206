/*
 * Drives the main format dialog through user input and checks how its controls follow each other.
 * Each test starts the program in a ProgramFixture built on MainDialogShell, sometimes after
 * writing DRIVES.INI or scripting child dialogs. It then feeds inputs through Do and reads the
 * dialog back through Main(). The tests cover first-run defaults, the controls that quick format
 * and the Mac type switch off, and the type and cylinder count remembered per drive kind and per
 * type. They also cover help topics, the child dialogs, and a machine with no floppy drive.
 */
#include "format/main_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/setup_dialog.h"
#include "copy/copy_dialog.h"
#include "support/program_fixture.h"

namespace duvo::format {
namespace {

namespace md = main_dialog;
using user::UserInput;

// A machine with a 1.44 meg drive at A:, a 360 k drive at B: and a fixed disk at C:.
constexpr const char* kTwoKindsOfDrive =
    "[A:]\nType=floppy\nKind=1440\nDisk=\n\n[B:]\nType=floppy\nKind=360\nDisk=\n\n[C:]\nType=fixed\nFolder=."
    "\n";

class MainDialogTest : public ::testing::Test {
  protected:
    MainDialogTest() : fixture(MainDialogShell()) {}

    // Dereferences mainDialog, so it needs a Start that returned true first.
    user::Dialog& Main() { return *fixture.program->mainDialog; }
    void Do(const UserInput& input) { fixture.Do(input); }
    // The text of a list control is the text of its selected item, for example " 80" for the long
    // cylinder list.
    std::string Selected(int id) { return Main().Text(id); }

    test::ProgramFixture fixture;
};

// With no saved settings the dialog opens on drive A:, 720 k (DOS) and 80 cylinders.
TEST_F(MainDialogTest, FirstRunStartsWithTheDefaults) {
    ASSERT_TRUE(fixture.Start());
    user::Dialog& dialog = Main();
    EXPECT_EQ(dialog.title(), "DUVODisk v4.2");
    EXPECT_EQ(dialog.icon(), "DUV4_ICON");
    EXPECT_EQ(Selected(md::kDriveList), "A:");
    EXPECT_EQ(dialog.Text(md::kDriveKindName), "1.44 meg drive");
    EXPECT_TRUE(dialog.ControlVisible(603));
    EXPECT_FALSE(dialog.ControlVisible(604));
    EXPECT_EQ(dialog.ItemCount(md::kTypeList), 6);
    EXPECT_EQ(Selected(md::kTypeList), "720 k (DOS)");
    EXPECT_EQ(fixture.program->mainState.currentDiskType, disk_formats::DiskType{2});
    EXPECT_TRUE(dialog.ControlVisible(md::kLongCylinders));
    EXPECT_FALSE(dialog.ControlVisible(md::kShortCylinders));
    // Cylinder items are right-aligned to three characters: " 80" here, "  1" below.
    EXPECT_EQ(Selected(md::kLongCylinders), " 80");
    EXPECT_EQ(dialog.Item(md::kShortCylinders, 0), "  1");
    // The short list holds 45 items, the first of them 1, and the long list holds 85.
    EXPECT_EQ(dialog.ItemCount(md::kShortCylinders), 45);
    EXPECT_EQ(dialog.ItemCount(md::kLongCylinders), 85);
    EXPECT_EQ(dialog.Text(md::kTotalSize), "Total size:\n720 k bytes");
    EXPECT_EQ(Selected(md::kSystemDrive), "C:");
    EXPECT_FALSE(dialog.Checked(md::kVerify));
    // Each of these stays off until the box that governs it is checked: Include system, Quick
    // format or Include label, as the tests below show.
    EXPECT_FALSE(dialog.Enabled(md::kSystemDrive));
    EXPECT_FALSE(dialog.Enabled(md::kKeepBootBlock));
    EXPECT_FALSE(dialog.Enabled(md::kLabel));
    // Settings with no control in the dialog also get their defaults on first run.
    const app::Program& program = *fixture.program;
    EXPECT_EQ(program.settings.retry, 5);
    EXPECT_EQ(program.catalogue.DmfGap(), 16);
    EXPECT_EQ(program.settings.xVerify, -1);
}

TEST_F(MainDialogTest, QuickFormatSwitchesTheTypeControlsAndTheBootBlock) {
    ASSERT_TRUE(fixture.Start());
    // Quick format turns off the type list, both cylinder lists and secure format, and turns on
    // keep boot block; unchecking it turns each one back.
    const std::vector<int> offWhenQuick = {md::kTypeList, md::kShortCylinders, md::kLongCylinders,
                                           md::kSecureFormat};
    Do(UserInput::Check(md::kQuickFormat, true));
    for (int id : offWhenQuick) EXPECT_FALSE(Main().Enabled(id)) << id;
    EXPECT_TRUE(Main().Enabled(md::kKeepBootBlock));
    Do(UserInput::Check(md::kQuickFormat, false));
    for (int id : offWhenQuick) EXPECT_TRUE(Main().Enabled(id)) << id;
    EXPECT_FALSE(Main().Enabled(md::kKeepBootBlock));
}

TEST_F(MainDialogTest, TheMacintoshTypeHasNoLabelSerialOrSystem) {
    ASSERT_TRUE(fixture.Start());
    Do(UserInput::Check(md::kIncludeSystem, true));
    Do(UserInput::Check(md::kIncludeLabel, true));
    EXPECT_TRUE(Main().Enabled(md::kSystemDrive));
    EXPECT_TRUE(Main().Enabled(md::kLabel));

    // Choosing the Mac type disables the label, serial and system controls even though their boxes
    // are checked.
    Do(UserInput::SelectText(md::kTypeList, "1.44 meg (MAC)"));
    for (int id : {md::kIncludeLabel, md::kLabel, md::kIncludeSerial, md::kSerial, md::kIncludeSystem,
                   md::kSystemDrive}) {
        EXPECT_FALSE(Main().Enabled(id)) << id;
    }
    // Another message does not bring them back.
    Do(UserInput::Check(md::kVerify, true));
    EXPECT_FALSE(Main().Enabled(md::kLabel));
    EXPECT_FALSE(Main().Enabled(md::kSystemDrive));

    // Back on a DOS type, each edit box again follows its own checkbox: the label box was checked
    // earlier and the serial box was not.
    Do(UserInput::SelectText(md::kTypeList, "1.44 meg (DOS)"));
    EXPECT_TRUE(Main().Enabled(md::kIncludeLabel));
    EXPECT_TRUE(Main().Enabled(md::kIncludeSerial));
    EXPECT_TRUE(Main().Enabled(md::kLabel));    // checked
    EXPECT_FALSE(Main().Enabled(md::kSerial));  // not checked
    EXPECT_TRUE(Main().Enabled(md::kSystemDrive));
    // Checking or clearing a box now moves its edit control at once.
    Do(UserInput::Check(md::kIncludeSerial, true));
    EXPECT_TRUE(Main().Enabled(md::kSerial));
    Do(UserInput::Check(md::kIncludeSystem, false));
    EXPECT_FALSE(Main().Enabled(md::kSystemDrive));
}

TEST_F(MainDialogTest, EachDriveKindKeepsItsOwnType) {
    test::WriteText(fixture.home / "DRIVES.INI", kTwoKindsOfDrive);
    ASSERT_TRUE(fixture.Start());
    // The DUVO type is picked for A:'s 1.44 meg kind before the drive is switched.
    Do(UserInput::SelectText(md::kTypeList, "1.6 meg (DUVO)"));
    Do(UserInput::SelectText(md::kDriveList, "B:"));
    EXPECT_EQ(Main().Text(md::kDriveKindName), "360 k drive");
    EXPECT_TRUE(Main().ControlVisible(600));
    EXPECT_FALSE(Main().ControlVisible(603));
    // A 360 k drive offers two types and starts on 360 k (DOS).
    EXPECT_EQ(Main().ItemCount(md::kTypeList), 2);
    EXPECT_EQ(Selected(md::kTypeList), "360 k (DOS)");
    EXPECT_TRUE(Main().ControlVisible(md::kShortCylinders));
    EXPECT_FALSE(Main().ControlVisible(md::kLongCylinders));
    Do(UserInput::SelectText(md::kTypeList, "420 k (DUVO)"));

    // Returning to A: restores the type picked there, type 8, with its 1640 k size; B: in turn
    // keeps 420 k (DUVO), type 1.
    Do(UserInput::SelectText(md::kDriveList, "A:"));
    EXPECT_EQ(Selected(md::kTypeList), "1.6 meg (DUVO)");
    EXPECT_EQ(fixture.program->mainState.currentDiskType, disk_formats::DiskType{8});
    EXPECT_EQ(Main().Text(md::kTotalSize), "Total size:\n1640 k bytes");
    Do(UserInput::SelectText(md::kDriveList, "B:"));
    EXPECT_EQ(Selected(md::kTypeList), "420 k (DUVO)");
    EXPECT_EQ(fixture.program->mainState.currentDiskType, disk_formats::DiskType{1});
}

TEST_F(MainDialogTest, ACylinderCountChangesItsTypeOnly) {
    test::WriteText(fixture.home / "DRIVES.INI", kTwoKindsOfDrive);
    ASSERT_TRUE(fixture.Start());
    Do(UserInput::SelectText(md::kDriveList, "B:"));
    // 42 cylinders on 360 k (DOS), type 0, give 378 k: 360 k at the default 40 cylinders is 9 k a
    // cylinder, and 9 × 42 = 378.
    Do(UserInput::SelectText(md::kShortCylinders, " 42"));
    EXPECT_EQ(Main().Text(md::kTotalSize), "Total size:\n378 k bytes");
    const disk_formats::DiskCatalogue& catalogue = fixture.program->catalogue;
    EXPECT_EQ(catalogue.Cylinders(disk_formats::DiskType{0}), 42);
    // Every other type keeps the cylinder count from its own row in the type table.
    for (const disk_formats::DiskType type : disk_formats::kAllDiskTypes) {
        if (type == disk_formats::DiskType{0}) continue;
        EXPECT_EQ(catalogue.Cylinders(type), disk_formats::DiskTypeRowOf(type).cylinders) << type.number();
    }
    // 420 k (DUVO) also shows 42, its own default count, and going back to 360 k (DOS) shows the
    // 42 stored for that type.
    Do(UserInput::SelectText(md::kTypeList, "420 k (DUVO)"));
    EXPECT_EQ(Selected(md::kShortCylinders), " 42");
    Do(UserInput::SelectText(md::kTypeList, "360 k (DOS)"));
    EXPECT_EQ(Selected(md::kShortCylinders), " 42");
}

TEST_F(MainDialogTest, HelpCommandsOpenTheirTopics) {
    ASSERT_TRUE(fixture.Start());
    // Format is the default button, and the dialog's menu is the help menu.
    EXPECT_EQ(user::FindControl(kMainDialogTemplate, md::kDoFormat)->style & user::kDefault, user::kDefault);
    EXPECT_STREQ(kMainDialogTemplate.menu, kHelpMenu.name);
    std::vector<std::string> expected;
    // Every topic id from first to last, inclusive, should log one help line, in order.
    for (int topic = md::kFirstHelpTopic; topic <= md::kLastHelpTopic; ++topic) {
        Do(UserInput::Menu(topic));
        expected.push_back("help " + std::to_string(topic));
    }
    // Exiting help adds no further line starting with help, so the list holds only the topics.
    Do(UserInput::Menu(md::kExitHelp));
    EXPECT_EQ(fixture.driver.transcript().LinesStartingWith("help"), expected);
    EXPECT_TRUE(fixture.program->helpOpened);
}

TEST_F(MainDialogTest, AnalyzeAsksForTheDiskAndSetupOpensTheSetupDialog) {
    // Child dialogs are scripted before Start: the message box is answered with button 102, and
    // Setup is cancelled.
    fixture.driver.script().At("MBOX").Press(102);
    fixture.driver.script().At(app::kSetupDialogTemplate).Press(app::setup_dialog::kCancel);
    ASSERT_TRUE(fixture.Start());
    // Lines logged before the two presses are skipped by indexing from this count.
    const std::size_t before = fixture.driver.transcript().lines().size();
    for (int id : {md::kAnalyze, md::kSetup}) Do(UserInput::Press(id));
    const std::vector<std::string>& lines = fixture.driver.transcript().lines();
    // Guards the indexing below; Analyze's message box opens on the second new line, and Setup
    // closing with 0 is the last line.
    ASSERT_GT(lines.size(), before + 2) << fixture.driver.transcript().Text();
    EXPECT_EQ(lines[before + 1], "open MBOX");
    EXPECT_EQ(lines.back(), "close SETUP 0");
}

TEST_F(MainDialogTest, CopyDiskOpensTheCopyDialogUntilItIsClosed) {
    // The copy dialog's close button is scripted; the dialog stays open until it is pressed, and
    // then closes with 1.
    fixture.driver.script().At(copy::kCopyDialogTemplate).Press(copy::copy_dialog::kClose);
    ASSERT_TRUE(fixture.Start());
    Do(UserInput::Press(md::kCopy));
    EXPECT_TRUE(fixture.driver.transcript().Contains("close COPY 1")) << fixture.driver.transcript().Text();
}

TEST_F(MainDialogTest, TheAboutBoxShowsTheVersion) {
    // Two scripted visits, one keyed by the template and one by its name, answer the two openings
    // below, and both close with 101.
    fixture.driver.script().At(app::kAboutTemplate).Press(app::about_dialog::kOk);
    fixture.driver.script().At("ABOUT").Enter();
    ASSERT_TRUE(fixture.Start());
    Do(UserInput::Press(md::kAboutButton));
    Do(UserInput::Menu(md::kAboutMenu));
    const user::Transcript& transcript = fixture.driver.transcript();
    EXPECT_EQ(transcript.LinesStartingWith("close ABOUT"),
              (std::vector<std::string>{"close ABOUT 101", "close ABOUT 101"}));
    EXPECT_TRUE(
        transcript.Contains(user::TextLine(app::kAboutTemplate.name, app::about_dialog::kVersion, "4.20.8")));
    const user::DialogTemplate& about = app::kAboutTemplate;
    bool saysWhatItIs = false;
    // The check passes if any control text equals the product description.
    for (const user::ControlTemplate& control : about.controls) {
        saysWhatItIs |= std::string(control.text) == "Floppy Disk Formatter and Copier";
    }
    EXPECT_TRUE(saysWhatItIs);
}

TEST_F(MainDialogTest, MinimizedTheDialogIsCalledDuvo) {
    ASSERT_TRUE(fixture.Start());
    // When minimized, the title shrinks to DUVO; restoring brings back the full title.
    Do(UserInput::System(user::SysCommand::kMinimize));
    EXPECT_EQ(Main().title(), "DUVO");
    EXPECT_TRUE(Main().minimized());
    Do(UserInput::System(user::SysCommand::kRestore));
    EXPECT_EQ(Main().title(), "DUVODisk v4.2");
    EXPECT_FALSE(Main().minimized());
}

TEST_F(MainDialogTest, WithoutFloppyDrivesThereIsNothingToFormat) {
    // Only a fixed disk is listed, so the drive and type lists stay empty and Setup is the only
    // one of these buttons left usable.
    test::WriteText(fixture.home / "DRIVES.INI", "[C:]\nType=fixed\nFolder=.\n");
    ASSERT_TRUE(fixture.Start());
    EXPECT_EQ(Main().ItemCount(md::kDriveList), 0);
    EXPECT_EQ(Main().ItemCount(md::kTypeList), 0);
    for (int id : {md::kDoFormat, md::kAnalyze, md::kCopy}) EXPECT_FALSE(Main().Enabled(id)) << id;
    EXPECT_TRUE(Main().Enabled(md::kSetup));
}

}  // namespace
}  // namespace duvo::format
