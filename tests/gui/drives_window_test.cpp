/*
 * Shows a drive map loaded from an empty temporary home in a DrivesWindow and checks its rows and
 * buttons. It also checks what its eject, create, protect, insert and save-as actions do to the
 * drive's disk. Each action returns a status and is checked both through the drive map's medium
 * and through the text the window shows. A last test gives the window no map at all.
 */
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "platform/drives/drive_map.h"
#include "support/temp_folder.h"

namespace duvo::gui::test {
namespace {

// The members are built in order: the home folder first, then the map loaded from it, then the
// window that reads that map.
class DrivesWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // Finds the row whose first column is the drive letter with a colon and returns the text in
    // the given column; "(no row)" makes a missing drive fail the comparison instead of crashing.
    QString Shown(char letter, int column) {
        for (int row = 0; row < window.list()->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = window.list()->topLevelItem(row);
            if (item->text(0) == QStringLiteral("%1:").arg(QLatin1Char(letter))) return item->text(column);
        }
        return QStringLiteral("(no row)");
    }

    // The letter must name a floppy drive in the map; the result is null when the drive holds no
    // disk.
    const floppy::Medium* DiskIn(char letter) { return loaded.map.Floppy(letter)->medium(); }

    duvo::test::TempFolder home;
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(home.path());
    DrivesWindow window{[this] { return &loaded.map; }};
};

TEST_F(DrivesWindowTest, ShowsEveryDrive) {
    EXPECT_EQ(Shown('A', 1), "1.44 meg drive");
    EXPECT_EQ(Shown('B', 1), "2.88 meg drive");
    EXPECT_EQ(Shown('C', 1), "fixed disk");
    EXPECT_TRUE(Shown('A', 2).startsWith(QStringLiteral("disk-a.dti")));
    EXPECT_TRUE(Shown('C', 2).endsWith(QStringLiteral("drive_c")));
    // Buttons are enabled by the selected drive: Insert is off for the fixed disk and Eject is on
    // for a floppy that holds a disk.
    window.SelectLetter('C');
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("Insert"))->isEnabled())
        << "a fixed disk takes no disk";
    window.SelectLetter('A');
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("Eject"))->isEnabled());
}

TEST_F(DrivesWindowTest, DoesWhatHandsDoWithADisk) {
    EXPECT_TRUE(window.EjectDisk('A').ok());
    EXPECT_EQ(DiskIn('A'), nullptr);
    EXPECT_EQ(Shown('A', 2), "(no disk)");
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("Eject"))->isEnabled());

    // The new disk's file lands in the home folder, where the later insert into B finds it; the
    // shown name carries the density.
    EXPECT_TRUE(window.CreateDisk('A', "old.dti", floppy::Density::Double).ok());
    ASSERT_NE(DiskIn('A'), nullptr);
    EXPECT_EQ(DiskIn('A')->highest(), floppy::Density::Double);
    EXPECT_EQ(Shown('A', 2), "old.dti  (DD)");

    EXPECT_TRUE(window.Protect('A', true).ok());
    EXPECT_TRUE(DiskIn('A')->writeProtected());
    EXPECT_EQ(Shown('A', 3), "write-protected");

    // A file that cannot be read is refused, and the disk in the drive stays.
    EXPECT_FALSE(window.InsertDisk('A', home / "missing.dti").ok());
    EXPECT_EQ(Shown('A', 2), "old.dti  (DD)");

    // The disk must leave A before the same file goes into B.
    EXPECT_TRUE(window.EjectDisk('A').ok());
    EXPECT_TRUE(window.InsertDisk('B', home / "old.dti").ok());
    EXPECT_EQ(Shown('B', 2), "old.dti  (DD)");
    EXPECT_EQ(Shown('A', 2), "(no disk)");
}

TEST_F(DrivesWindowTest, SavesTheDiskAsAnotherKindOfFile) {
    // The drive now shows the new file, and the old disk-a.dti file stays on disk.
    ASSERT_TRUE(window.SaveDiskAs('A', home / "travel.imd").ok());
    EXPECT_TRUE(Shown('A', 2).startsWith(QStringLiteral("travel.imd")));
    EXPECT_TRUE(std::filesystem::exists(home / "disk-a.dti"));

    // A blank disk has no place in a raw image; the refusal leaves the disk where it was.
    EXPECT_FALSE(window.SaveDiskAs('A', home / "blank.img").ok());
    EXPECT_FALSE(std::filesystem::exists(home / "blank.img"));
    EXPECT_TRUE(Shown('A', 2).startsWith(QStringLiteral("travel.imd")));

    window.SelectLetter('A');
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("SaveAs"))->isEnabled());
    // With the drive empty, Save As turns off and a save fails.
    ASSERT_TRUE(window.EjectDisk('A').ok());
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("SaveAs"))->isEnabled());
    EXPECT_FALSE(window.SaveDiskAs('A', home / "none.imd").ok());
}

TEST(DrivesWindowBeforeStartUp, HasNothingToShow) {
    EnsureApplication();
    // A map source that gives null leaves the window with no rows, and its actions fail.
    DrivesWindow window{[] { return static_cast<drives::DriveMap*>(nullptr); }};
    EXPECT_EQ(window.list()->topLevelItemCount(), 0);
    EXPECT_FALSE(window.EjectDisk('A').ok());
}

}  // namespace
}  // namespace duvo::gui::test
