/*
 * Exercises FloppyDrive around its disk file. Insert ties a Medium to a path, and MarkWritten
 * after an edit makes the disk dirty. Flush, SaveAs and Eject write only a dirty disk, and a
 * failed write leaves no file behind. A file stamp lets a drive see a save made by another drive
 * on the same file: a clean drive reloads it through ReloadIfChangedElsewhere, and a dirty one
 * refuses to save over it. Raw images refuse what they cannot hold and name the track image to use
 * instead; symbolic links are followed and hard links refused.
 */
#include "platform/floppy/floppy_drive.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/floppy/media_fixtures.h"

namespace duvo::floppy {
namespace {

using testing_support::ExpectSameMedium;
using testing_support::FormattedMedium;
using testing_support::k144;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// A 1.44 meg drive holding the disk of A.img, read as the drives window would read it.
struct DriveWithImage {
    // Declared first, so the scratch directory exists before file is built and outlives the drive.
    ScratchDir dir;
    std::filesystem::path file = dir / "A.img";
    FloppyDrive drive{DriveKind::k1440};

    DriveWithImage() {
        EXPECT_TRUE(SaveMediumFile(FormattedMedium(k144, Density::High), file).ok());
        Medium medium;
        // Loads at the drive's highest density, matching the kind of drive.
        EXPECT_TRUE(LoadMediumFile(file, drive.capabilities().highest, medium).ok());
        drive.Insert(std::move(medium), file);
    }
};

// Bytes no disk image holds, written behind the drive's back to show whether Eject writes.
const std::vector<std::uint8_t> kSentinel = {'n', 'o', 't', ' ', 'w', 'r', 'i', 't', 't', 'e', 'n'};

TEST(FloppyDrive, FlushWritesOnlyWhatChanged) {
    DriveWithImage a;
    // Taken before the first Flush, so any write would show up as a different stamp.
    const std::optional<FileStamp> read = StampOf(a.file);  // saving replaces the file: a new stamp
    EXPECT_TRUE(a.drive.Flush().ok());
    EXPECT_EQ(StampOf(a.file), read) << "an unchanged disk is not written";

    a.drive.medium()->At(0, 0).sectors[0].data[0] = 0xEB;
    // Edits through medium() do not mark the disk; without MarkWritten, the Flush below would
    // write nothing.
    a.drive.MarkWritten();
    ASSERT_TRUE(a.drive.Flush().ok());
    EXPECT_FALSE(a.drive.dirty());
    const std::vector<std::uint8_t> written = ReadBytes(a.file);
    // 2880 sectors of 512 bytes: the raw image is written whole.
    ASSERT_EQ(written.size(), 1474560u);
    EXPECT_EQ(written[0], 0xEB);

    const std::optional<FileStamp> saved = StampOf(a.file);
    EXPECT_NE(saved, read);
    EXPECT_TRUE(a.drive.Flush().ok());
    EXPECT_EQ(StampOf(a.file), saved) << "once saved, it is clean again";
}

// Two copies of the program can hold the same disk file; neither may save over what the other saved.
TEST(FloppyDrive, ADiskSavedByAnotherProgramIsReadAgainNeverOverwritten) {
    DriveWithImage a;
    // A second drive on the same file plays the other program; inserting the same path is allowed.
    FloppyDrive other(DriveKind::k1440);
    Medium medium;
    ASSERT_TRUE(LoadMediumFile(a.file, Density::High, medium).ok());
    other.Insert(std::move(medium), a.file);

    other.medium()->At(0, 0).sectors[0].data[0] = 0x11;
    other.MarkWritten();
    ASSERT_TRUE(other.Flush().ok());

    const unsigned changes = a.drive.changeCount();
    // a is clean, so it reads the newer file and counts it as a new disk.
    EXPECT_TRUE(a.drive.ReloadIfChangedElsewhere());
    EXPECT_EQ(a.drive.changeCount(), changes + 1) << "seen as a change of disk";
    EXPECT_EQ(a.drive.medium()->At(0, 0).sectors[0].data[0], 0x11);
    EXPECT_FALSE(a.drive.ReloadIfChangedElsewhere()) << "read once";

    // Both change the disk; the second to save is refused and keeps its changes.
    a.drive.medium()->At(0, 0).sectors[0].data[1] = 0x22;
    a.drive.MarkWritten();
    other.medium()->At(0, 0).sectors[0].data[1] = 0x33;
    other.MarkWritten();
    ASSERT_TRUE(other.Flush().ok());
    // a holds unsaved changes, so it keeps them and does not reload.
    EXPECT_FALSE(a.drive.ReloadIfChangedElsewhere()) << "unsaved changes are never thrown away";
    // The refused save leaves the other program's 0x33 in the file and leaves a dirty.
    EXPECT_EQ(a.drive.Flush().status, MediaFileStatus::kChangedElsewhere);
    EXPECT_TRUE(a.drive.dirty());
    EXPECT_EQ(ReadBytes(a.file)[1], 0x33);
    EXPECT_TRUE(a.drive.SaveAs(a.dir / "mine.dti").ok()) << "the way out: another file";
}

TEST(FloppyDrive, ADiskWithoutAFileIsNeverWritten) {
    ScratchDir dir;
    FloppyDrive drive(DriveKind::k2880);
    // Inserted without a path, so Flush and Eject succeed without writing anything.
    drive.Insert(Medium(Density::Extra));
    drive.MarkWritten();
    EXPECT_TRUE(drive.Flush().ok());
    EXPECT_TRUE(drive.Eject().ok());
    EXPECT_TRUE(dir.Names().empty());
}

TEST(FloppyDrive, EjectKeepsTheDiskInWhenRawCannotHoldIt) {
    DriveWithImage a;
    const std::vector<std::uint8_t> before = ReadBytes(a.file);
    const unsigned changes = a.drive.changeCount();

    // A CRC error is something the raw image cannot record.
    a.drive.medium()->At(7, 1).sectors[4].crcError = true;
    a.drive.MarkWritten();
    const MediaFileResult result = a.drive.Eject();
    EXPECT_EQ(result.status, MediaFileStatus::kKindCannotHold);
    // The message names A.dti, the track image beside A.img that could hold the disk.
    EXPECT_NE(result.message.find((a.dir / "A.dti").string()), std::string::npos) << result.message;
    EXPECT_TRUE(a.drive.HasMedium());
    EXPECT_TRUE(a.drive.dirty());
    // The disk was not ejected, so the change count is untouched.
    EXPECT_EQ(a.drive.changeCount(), changes);
    EXPECT_EQ(a.drive.mediumFile(), a.file);
    EXPECT_EQ(ReadBytes(a.file), before);
    // Nothing of the save is left; the disk waiting to be saved keeps its lock.
    EXPECT_EQ(a.dir.Names(), (std::vector<std::string>{"A.img", "A.img.lock"}));
}

TEST(FloppyDrive, SaveAsMovesTheDiskToTheTrackImage) {
    DriveWithImage a;
    a.drive.medium()->At(7, 1).sectors[4].crcError = true;
    a.drive.MarkWritten();
    const Medium kept = *a.drive.medium();

    // The same A.dti path that the refused eject named.
    const std::filesystem::path trackImage = TrackImagePathFor(a.file);
    ASSERT_TRUE(a.drive.SaveAs(trackImage).ok());
    EXPECT_EQ(a.drive.mediumFile(), trackImage);
    EXPECT_FALSE(a.drive.dirty());

    // From now on the disk lives in the track image; the raw image is left as it was.
    a.drive.medium()->At(7, 1).sectors[5].crcError = true;
    a.drive.MarkWritten();
    const Medium latest = *a.drive.medium();
    const unsigned changes = a.drive.changeCount();
    // Eject saves the dirty disk into the track image before the drive empties, and the empty
    // drive counts as one more change.
    ASSERT_TRUE(a.drive.Eject().ok());
    EXPECT_FALSE(a.drive.HasMedium());
    EXPECT_TRUE(a.drive.mediumFile().empty());
    EXPECT_EQ(a.drive.changeCount(), changes + 1);

    Medium loaded;
    ASSERT_TRUE(LoadMediumFile(trackImage, Density::High, loaded).ok());
    ExpectSameMedium(latest, loaded);
    Medium raw;
    ASSERT_TRUE(LoadMediumFile(a.file, Density::High, raw).ok());
    // The flag set before SaveAs is absent from the raw image, so the save went only to the track
    // image.
    EXPECT_FALSE(raw.At(7, 1).sectors[4].crcError);
}

TEST(FloppyDrive, AFailedSaveAsKeepsTheOldFile) {
    DriveWithImage a;
    // One sector gets size code 3, which the raw .ima kind refuses.
    a.drive.medium()->At(0, 0).sectors[0].id.n = 3;
    a.drive.MarkWritten();
    const MediaFileResult result = a.drive.SaveAs(a.dir / "B.ima");
    EXPECT_EQ(result.status, MediaFileStatus::kKindCannotHold);
    EXPECT_EQ(a.drive.mediumFile(), a.file);
    EXPECT_TRUE(a.drive.dirty());
    // Neither B.ima nor any temporary file is left behind.
    EXPECT_EQ(a.dir.Names(), (std::vector<std::string>{"A.img", "A.img.lock"}));
}

// A disk reached through a symbolic link (or a chain of them, relative or absolute) is saved into
// the file the link leads to, with the temporary beside that file; the links stay links.
TEST(FloppyDrive, ADiskBehindSymbolicLinksIsSavedIntoTheFileTheyLeadTo) {
    const struct {
        const char* name;
        bool absolute;
        bool chain;
    } cases[] = {{"relative link", false, false}, {"absolute link", true, false}, {"chain", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::filesystem::create_directories(dir / "disks");
        std::filesystem::create_directories(dir / "links");
        const std::filesystem::path target = dir / "disks" / "real.img";
        ASSERT_TRUE(SaveMediumFile(FormattedMedium(k144, Density::High), target).ok());
        const std::filesystem::path link = dir / "links" / "A.img";
        // In the chain case, links/middle.img points at the disk and links/A.img points at
        // middle.img. A relative target resolves against the links directory.
        std::filesystem::create_symlink(c.absolute ? target : std::filesystem::path("../disks/real.img"),
                                        c.chain ? dir / "links" / "middle.img" : link);
        if (c.chain) std::filesystem::create_symlink("middle.img", link);

        FloppyDrive drive(DriveKind::k1440);
        Medium medium;
        ASSERT_TRUE(LoadMediumFile(link, Density::High, medium).ok());
        drive.Insert(std::move(medium), link);
        drive.medium()->At(0, 0).sectors[0].data[0] = 0xEB;
        drive.MarkWritten();
        ASSERT_TRUE(drive.Flush().ok());

        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(ReadBytes(target)[0], 0xEB) << "the real file holds the saved disk";
        // After the save, nothing but real.img remains in disks, so no temporary file is left
        // beside it.
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"disks", "links"}));
        EXPECT_EQ(ScratchDir::NamesIn(dir / "disks"), std::vector<std::string>{"real.img"});
    }
}

// A rename would part a file from its other names; such a file is refused, every name kept as it was.
TEST(FloppyDrive, ADiskFileWithHardLinksIsRefusedWithAReason) {
    DriveWithImage a;
    // The disk file now has two names; replacing it by a rename would leave other.img holding the
    // old disk.
    std::filesystem::create_hard_link(a.file, a.dir / "other.img");
    const std::vector<std::uint8_t> before = ReadBytes(a.file);
    a.drive.medium()->At(0, 0).sectors[0].data[0] = 0xEB;
    a.drive.MarkWritten();
    const MediaFileResult result = a.drive.Flush();
    EXPECT_EQ(result.status, MediaFileStatus::kCannotWrite);
    EXPECT_NE(result.message.find("hard links"), std::string::npos) << result.message;
    EXPECT_TRUE(a.drive.dirty());
    EXPECT_EQ(ReadBytes(a.file), before);
    // Both names still share one file.
    EXPECT_EQ(std::filesystem::hard_link_count(a.file), 2u);
    EXPECT_EQ(a.dir.Names(), (std::vector<std::string>{"A.img", "A.img.lock", "other.img"}));
}

TEST(FloppyDrive, EjectingAnUnchangedDiskWritesNothing) {
    DriveWithImage a;
    // Overwrites the file after the drive loaded it; the clean drive must not save over it.
    WriteBytes(a.file, kSentinel);
    ASSERT_TRUE(a.drive.Eject().ok());
    EXPECT_FALSE(a.drive.HasMedium());
    EXPECT_EQ(ReadBytes(a.file), kSentinel);
}

}  // namespace
}  // namespace duvo::floppy
