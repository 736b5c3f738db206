// A copy from "&Start copy" on virtual drives, as the user sees it: disk to disk through the
// temporary image, disk to image file and image file to disk.
#include "copy/copy_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "copy/copy_scenario.h"
#include "copy/image_file_chooser.h"
#include "platform/bios/diskette_function.h"
#include "recognition/test_media.h"
#include "support/box_lines.h"
#include "support/temp_folder.h"

namespace duvo::copy::test {
namespace {

namespace fs = std::filesystem;
namespace sb = app::status_box;
using floppy::DriveKind;
using user::MessageBoxButton;

// Control ids the scripts use: the chooser's name field and OK button, and a prompt's Cancel
// button.
constexpr int kChooserName = 155;
constexpr int kChooserOk = 101;
constexpr int kPromptCancel = 102;
constexpr const char* kTemporary = "~DVO001.ZDK";

// 80 cylinders, 2 heads, 18 sectors; the 1,474,560-byte check below, 80 × 2 × 18 × 512, shows the
// unnamed fields give 512-byte sectors.
constexpr SectorLayout k144{80, 2, 18};

// Single-run tests use one scenario; tests that loop build a fresh CopyScenario per case so no
// state carries between runs. Images are made in a temporary folder.
class CopyDriverTest : public ::testing::Test {
  protected:
    // The chooser, given a name.
    void Choose(const std::string& name) { s.Script().At("FILE").Type(kChooserName, name).Press(kChooserOk); }
    // Counts how often the log records the named dialog opening, e.g. MBOX once for each source or
    // target prompt.
    int Opened(const std::string& dialog) const {
        return static_cast<int>(s.Seen().LinesStartingWith("open " + dialog).size());
    }
    std::vector<std::string> Messages() const { return s.Seen().LinesStartingWith("message"); }
    // Reads the whole file and keeps its first count bytes, used to compare an image's 8-byte
    // header.
    std::string Bytes(const fs::path& file, std::size_t count) {
        return duvo::test::ReadText(file).substr(0, count);
    }

    duvo::test::TempFolder media;
    CopyScenario s;
};

// Accepts the source and target prompts, declines another copy, and copies a 1.44 meg DOS disk in
// A: to a blank 2.88 meg disk in B: through the via drive C:.
TEST_F(CopyDriverTest, ADiskToDiskCopyGoesThroughTheTemporaryImageAndLeavesNothingBehind) {
    const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
    s.Script().At("MBOX").Enter();  // the source
    s.Script().At("MBOX").Enter();  // the target
    s.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
    s.Start(DriveKind::k1440, source, DriveKind::k2880, {});
    s.Copy();

    // The 2.88 meg drive takes the 1.44 meg format; 1,474,560 bytes are 80 × 2 × 18 × 512.
    EXPECT_EQ(s.Sectors('B', k144), s.Sectors('A', k144));
    EXPECT_EQ(s.Sectors('B', k144).size(), 1'474'560u);
    // C: is empty afterwards, so the temporary image the copy goes through has been deleted.
    EXPECT_TRUE(s.FilesOnC().empty());
    EXPECT_TRUE(s.Seen().Contains(duvo::test::PromptLine("Insert SOURCE disk into drive A:")))
        << s.Seen().Text();
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kMediaErrors, "(SOURCE DISK)")));
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kMediaErrors, "(TARGET DISK)")));
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kTypeName, "1.44 meg (DOS)")));
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kStep, "Reading...")));
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kDetail, "Cylinder: 79   Head: 1")));
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kPercent, "100% done")));
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kHint, "Press <Esc> to cancel format.")));
    // 1 + 160 + 1 + 80 = 242 percent lines: 160 tracks are 80 cylinders times 2 heads read, and
    // the write reports once for each of the 80 cylinders.
    EXPECT_EQ(s.Seen().LinesStartingWith(duvo::test::StatusLinePrefix(sb::kPercent)).size(),
              1u + 160 + 1 + 80)
        << "0%, one a track read; 0%, one a cylinder written";
    // Both drives are unlocked and the status box hidden once the copy ends.
    EXPECT_FALSE(s.Locked(0));
    EXPECT_FALSE(s.Locked(1));
    EXPECT_FALSE(s.program().statusBox->visible());
}

// Every type runs twice: from A: to B:, and with copyTo set to A: so source and target are one
// drive. Both drives are 2.88 meg, so every type fits.
TEST_F(CopyDriverTest, EveryDosTypeCopiesDiskToDiskWithOneDriveOrTwo) {
    const struct {
        const char* type;
        int kilobytes;
        const char* options;
        SectorLayout layout;
    } cases[] = {
        {"360 k (DOS)", 360, "", {40, 2, 9}},      {"720 k (DOS)", 720, "", {80, 2, 9}},
        {"1.2 meg (DOS)", 1200, "", {80, 2, 15}},  {"1.44 meg (DOS)", 1440, "", {80, 2, 18}},
        {"2.88 meg (DOS)", 2880, "", {80, 2, 36}},
        // The extended types, at their full cylinder counts.
        {"420 k (DUVO)", 420, "-g 2/10", {42, 2, 10}},
        {"800 k (DUVO)", 800, "-g 2/10", {80, 2, 10}},
        {"1.4 meg (DUVO)", 1394, "-g 2/17", {82, 2, 17}},
        {"1.6 meg (DUVO)", 1640, "-g 2/20", {82, 2, 20}},
        {"1.7 meg (DMF)", 1722, "-g 2/21", {82, 2, 21}},
        {"1.7 meg (DMF)", 1680, "-g 2/21", {80, 2, 21}},
        {"3.2 meg (DUVO)", 3198, "-g 2/39", {82, 2, 39}},
    };
    for (const auto& c : cases) {
        for (bool oneDrive : {false, true}) {
            SCOPED_TRACE(std::string(c.type) + (oneDrive ? ", one drive" : ", two drives"));
            CopyScenario run;
            // mkfs.fat's -g option gives heads/sectors per track, so each extended type gets its
            // own geometry; the two DMF rows show that 80 and 82 cylinders report the same type.
            const fs::path source = MakeDosDisk(media.path(), "a.img", c.kilobytes, c.options);
            run.Script().At("MBOX").Enter();
            run.Script().At("MBOX").Enter();
            // One drive: the target holds the source's format, which the information box shows.
            if (oneDrive) run.Script().At("DBOX").Press(user::kIdNo);
            run.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
            run.Start(DriveKind::k2880, source, DriveKind::k2880, {});
            // Read before the copy, because in the one-drive run the copy writes back onto this
            // same disk.
            const std::vector<std::uint8_t> before = run.Sectors('A', c.layout);
            if (oneDrive) run.settings().copyTo = 0;
            run.Copy();
            EXPECT_TRUE(run.Seen().Contains(duvo::test::StatusLine(sb::kTypeName, c.type)));
            EXPECT_EQ(run.Sectors(oneDrive ? 'A' : 'B', c.layout), before);
            // For the 82-cylinder DMF row: 512 × 82 × 2 × 21 = 1,763,328 bytes, the 1,722
            // kilobytes the image was made with.
            EXPECT_EQ(before.size(), std::size_t{512} * c.layout.cylinders * 2 * c.layout.sectorsPerTrack);
            EXPECT_TRUE(run.FilesOnC().empty());
        }
    }
}

TEST_F(CopyDriverTest, AMacintoshDiskCopiesDiskToDisk) {
    const fs::path source = media / "mac.img";
    std::vector<std::uint8_t> volume = recognition::test::MacTemplateVolume();
    // Past the template, every sector tells its number, so that a misplaced one shows.
    for (std::size_t at = 64 * 512; at < volume.size(); at += 2) volume[at] = static_cast<std::uint8_t>(at / 512);
    // Each even byte past the template holds its sector number cut to 8 bits, so sector 300 writes
    // 44; the whole volume goes to A: and must come out on B: byte for byte.
    duvo::test::WriteText(source, std::string(volume.begin(), volume.end()));
    s.Script().At("MBOX").Enter();
    s.Script().At("MBOX").Enter();
    s.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
    s.Start(DriveKind::k1440, source, DriveKind::k1440, {});
    s.Copy();

    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kTypeName, "1.44 meg (MAC)"))) << s.Seen().Text();
    EXPECT_EQ(s.Sectors('B', k144), volume);
    EXPECT_TRUE(s.FilesOnC().empty());
}

TEST_F(CopyDriverTest, ADiskToImageCopyWritesTheImageAndEndsWithoutAMessage) {
    const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
    Choose("DISK1");
    s.Script().At("MBOX").Enter();
    s.Start(DriveKind::k1440, source, DriveKind::k2880, {});
    s.settings().copyToFile = 1;
    s.Copy();

    const fs::path image = s.DriveC() / "DISK1.ZDK";
    ASSERT_TRUE(fs::exists(image));
    // 1,474,568 bytes: an 8-byte header, then the 1,474,560 sector bytes in order.
    EXPECT_EQ(fs::file_size(image), 1'474'568u);
    EXPECT_EQ(Bytes(image, 8), std::string("\x01\x06\x02\x50\x02\x12\x01\x01", 8));
    const std::vector<std::uint8_t> sectors = s.Sectors('A', k144);
    EXPECT_EQ(duvo::test::ReadText(image).substr(8), std::string(sectors.begin(), sectors.end()));
    EXPECT_TRUE(Messages().empty()) << s.Seen().Text();
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kStep, "Reading to C:\\DISK1.ZDK")));
    // The chosen directory is remembered as copyDir.
    EXPECT_EQ(s.settings().copyDir, "C:\\");
    EXPECT_FALSE(s.Locked(0));
}

// The first copy makes DISK2.ZDK from a 720 k disk. The second, with the file boxes swapped,
// chooses that image and writes it to B:.
TEST_F(CopyDriverTest, AnImageIsWrittenBackToADiskByteForByte) {
    const fs::path source = MakeDosDisk(media.path(), "a.img", 720);
    Choose("DISK2");
    s.Script().At("MBOX").Enter();
    Choose("DISK2.ZDK");
    s.Script().At("MBOX").Enter();
    s.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
    s.Start(DriveKind::k1440, source, DriveKind::k1440, {});
    s.settings().copyToFile = 1;
    s.Copy();
    s.settings().copyToFile = 0;
    s.settings().copyFromFile = 1;
    s.Copy();
    const SectorLayout k720{80, 2, 9};
    EXPECT_EQ(s.Sectors('B', k720), s.Sectors('A', k720));
    // 737,288 bytes are 8 + 80 × 2 × 9 × 512.
    EXPECT_EQ(fs::file_size(s.DriveC() / "DISK2.ZDK"), 737'288u);  // the chosen image stays
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kStep, "Writing from C:\\DISK2.ZDK")));
    // The target prompt names the density of the image's format, double for 720 k.
    EXPECT_TRUE(s.Seen().Contains(duvo::test::PromptLine("Insert DoubleDensity disk into drive B:")))
        << s.Seen().Text();
}

// Two copies meet an existing OLD.ZDK. The first declines the overwrite and cancels the chooser
// that returns, so no prompt opens and the file stays. The second accepts, and the file is gone
// although the source prompt is then cancelled.
TEST_F(CopyDriverTest, TheOverwriteQuestionComesBeforeTheSourcePrompt) {
    const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
    // No: the chooser again, where the user gives up.
    Choose("OLD");
    s.Script().Answer(MessageBoxButton::kNo, "already exists");
    s.Script().At(kImageFileChooserTemplate).Press(image_file_chooser::kCancel);
    // Yes: the file goes at once, before the prompt, which the user cancels.
    Choose("OLD");
    s.Script().Answer(MessageBoxButton::kYes, "already exists");
    s.Script().At("MBOX").Press(kPromptCancel);
    s.Start(DriveKind::k1440, source, DriveKind::k2880, {});
    duvo::test::WriteText(s.DriveC() / "OLD.ZDK", "old");
    s.settings().copyToFile = 1;
    s.Copy();
    EXPECT_TRUE(fs::exists(s.DriveC() / "OLD.ZDK"));
    // No MBOX opened, so the overwrite question came before the source prompt.
    EXPECT_EQ(Opened("MBOX"), 0);
    s.Copy();
    EXPECT_TRUE(s.FilesOnC().empty());
    const std::vector<std::string> messages = Messages();
    // One overwrite question for each copy; the second is checked for its full wording, its line
    // break logged as a backslash and n.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("WARNING: File C:\\OLD.ZDK already exists.\\nDo you wish to overwrite it?"),
              std::string::npos)
        << messages[1];
}

// Esc comes at the sixth keyboard poll; the two detail checks pin that the read stopped after
// cylinder 2, head 0 was shown and before head 1. In both modes C: ends empty, with neither the
// temporary image nor PART.ZDK, and A: is unlocked.
TEST_F(CopyDriverTest, EscInTheReadPhaseLeavesNoFile) {
    for (bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "disk to image file" : "disk to disk");
        CopyScenario run;
        const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
        if (toFile) run.Script().At("FILE").Type(kChooserName, "PART").Press(kChooserOk);
        run.Script().At("MBOX").Enter();
        run.Script().Answer(MessageBoxButton::kOk, "");
        run.Script().Answer(MessageBoxButton::kOk, "ERROR: Disk copying interrupted.");
        run.Script().EscapeAtPoll(6);  // the first poll discards an early key; then one a track
        run.Start(DriveKind::k1440, source, DriveKind::k2880, {});
        run.settings().copyToFile = toFile;
        run.Copy();
        EXPECT_TRUE(run.FilesOnC().empty());
        EXPECT_TRUE(run.Seen().Contains(duvo::test::StatusLine(sb::kDetail, "Cylinder: 2   Head: 0")));
        EXPECT_FALSE(run.Seen().Contains(duvo::test::StatusLine(sb::kDetail, "Cylinder: 2   Head: 1")));
        EXPECT_FALSE(run.Locked(0));
    }
}

// Answering Yes to "Copy complete." asks for the next target and writes the same image again; that
// target already holds the format, so the information box is answered No.
TEST_F(CopyDriverTest, MakeAnotherCopyWritesTheSameImageToTheNextTarget) {
    const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
    s.Script().At("MBOX").Enter();
    s.Script().At("MBOX").Enter();
    s.Script().Answer(MessageBoxButton::kYes, "Copy complete.");
    s.Script().At("MBOX").Enter();
    s.Script().At("DBOX").Press(user::kIdNo);  // the first copy is on it now
    s.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
    s.Start(DriveKind::k1440, source, DriveKind::k1440, {});
    s.Copy();
    // Three prompts, source, target and next target, but only one asks for the source: the disk is
    // read once.
    EXPECT_EQ(Opened("MBOX"), 3);
    EXPECT_EQ(s.Seen().LinesStartingWith(duvo::test::PromptLinePrefix() + "\"Insert SOURCE").size(), 1u);
    EXPECT_EQ(s.Sectors('B', k144), s.Sectors('A', k144));
    EXPECT_TRUE(s.FilesOnC().empty());
}

// Both disks are 1.44 meg DOS and re-format is off, so no Format Track or Set Media Type request
// reaches the BIOS and the sectors are copied as they are.
TEST_F(CopyDriverTest, AnImageOfTheTargetsOwnTypeIsWrittenWithoutAFormatWhenReformatIsOff) {
    const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
    const fs::path target = MakeDosDisk(media.path(), "b.img", 1440);
    s.Script().At("MBOX").Enter();
    s.Script().At("MBOX").Enter();
    s.Script().At("DBOX").Press(user::kIdNo);
    s.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
    s.Start(DriveKind::k1440, source, DriveKind::k1440, target);
    s.settings().format = 0;
    s.Copy();
    EXPECT_EQ(s.Requests(bios::kFunctionFormatTrack), 0);
    EXPECT_EQ(s.Requests(bios::kFunctionSetMediaType), 0);
    EXPECT_EQ(s.Sectors('B', k144), s.Sectors('A', k144));
    EXPECT_FALSE(s.Seen().Contains(duvo::test::StatusLine(sb::kStep, "Formatting...")));
}

TEST_F(CopyDriverTest, AWriteProtectedTargetStopsTheCopyAsItsFormatSays) {
    // Re-format on: the format passes unnoticed, the first write fails.
    {
        CopyScenario run;
        const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
        run.Script().At("MBOX").Enter();
        run.Script().At("MBOX").Enter();
        run.Script().Answer(MessageBoxButton::kOk, "Unrecoverable write error");
        run.Start(DriveKind::k1440, source, DriveKind::k1440, {});
        // The message names error code 3 at T:0, H:0, S:1, the first sector written after the
        // format, and B: ends unlocked.
        run.Disk('B').setWriteProtected(true);
        run.Copy();
        EXPECT_TRUE(
            run.Seen().Contains("message \"DUVODisk\" error \"ERROR: Unrecoverable write error on TARGET "
                                "disk.\\n(error code 3 on T:0, "
                                "H:0, S:1)\" -> OK"))
            << run.Seen().Text();
        EXPECT_TRUE(run.FilesOnC().empty());
        EXPECT_FALSE(run.Locked(1));
    }
    // No format needed: the probe write fails, and the target prompt comes again.
    {
        CopyScenario run;
        const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
        const fs::path target = MakeDosDisk(media.path(), "b.img", 1440);
        run.Script().At("MBOX").Enter();
        run.Script().At("MBOX").Enter();
        run.Script().At("DBOX").Press(user::kIdNo);
        run.Script().Answer(MessageBoxButton::kOk, "ERROR: Disk is write protected.");
        run.Script().At("MBOX").Press(kPromptCancel);
        run.Start(DriveKind::k1440, source, DriveKind::k1440, target);
        run.settings().format = 0;
        // After the write-protected message the target prompt opens again, so MBOX opens three
        // times: source, target, and target again, which is cancelled.
        run.Disk('B').setWriteProtected(true);
        run.Copy();
        EXPECT_EQ(run.Seen().LinesStartingWith("open MBOX").size(), 3u);
        EXPECT_TRUE(run.FilesOnC().empty());
        EXPECT_FALSE(run.Locked(1));
    }
}

// A defect on cylinder 5, head 1 makes the read fail with error code 10 at T:5, H:1, S:1. If
// errors stop the copy, that message ends it before the target prompt; with IgnoreErrors set the
// read goes on, the target prompt is answered and the copy reaches 100%.
TEST_F(CopyDriverTest, AMediaDefectOnTheSourceStopsTheReadUnlessErrorsAreIgnored) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "IgnoreErrors" : "errors stop");
        CopyScenario run;
        const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
        run.Script().At("MBOX").Enter();
        if (ignore) {
            run.Script().At("MBOX").Enter();
            run.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
        } else {
            run.Script().Answer(MessageBoxButton::kOk, "Unrecoverable read error");
        }
        run.Start(DriveKind::k1440, source, DriveKind::k1440, {});
        ASSERT_TRUE(run.Disk('A').AddDefect({5, 1, 0}));
        run.settings().ignoreErrors = ignore;
        run.Copy();
        EXPECT_EQ(
            run.Seen().Contains("message \"DUVODisk\" error \"ERROR: Unrecoverable read error on SOURCE "
                                "disk.\\n(error code 10 on T:5, H:1, S:1)\" -> OK"),
            !ignore)
            << run.Seen().Text();
        EXPECT_EQ(run.Seen().Contains(duvo::test::StatusLine(sb::kPercent, "100% done")), ignore);
        EXPECT_TRUE(run.FilesOnC().empty());
    }
}

// copyVia -1 means no via drive, so a disk-to-disk copy shows one message mentioning Via: and
// opens no prompt.
TEST_F(CopyDriverTest, ADiskToDiskCopyWithoutAViaDriveIsRefusedBeforeAnyPrompt) {
    const fs::path source = MakeDosDisk(media.path(), "a.img", 1440);
    s.Script().Answer(MessageBoxButton::kOk, "Via:");
    s.Start(DriveKind::k1440, source, DriveKind::k2880, {});
    s.settings().copyVia = -1;
    s.Copy();
    EXPECT_EQ(Opened("MBOX"), 0);
    ASSERT_EQ(Messages().size(), 1u);
}

// A custom copy reads and writes sectors of any size from the first sector numbers it is given.
TEST_F(CopyDriverTest, CustomGeometriesGoToAnImageAndBackToADisk) {
    // Each case names its geometry: the first has 40 × 1 × 16 sectors of 128 << 1 = 256 bytes, so
    // its image is 8 + 163,840 = 163,848 bytes.
    const struct {
        const char* what;
        SectorLayout layout;
        floppy::Density density;
        std::uint32_t imageBytes;
        std::string header;
    } cases[] = {
        {"40 x 1 x 16 x 256 from 0",
         {40, 1, 16, 1, 0, 1},
         floppy::Density::Double,
         163'848,
         std::string("\x01\x10\x01\x28\x01\x10\x00\x01", 8)},
        {"80 x 2 x 9 x 1024 from 1",
         {80, 2, 9, 3, 1, 1},
         floppy::Density::High,
         8 + 80 * 2 * 9 * 1024,
         std::string("\x01\x10\x02\x50\x03\x09\x01\x01", 8)},
        {"40 x 2 x 16 x 128 from 65 and 129",
         {40, 2, 16, 0, 65, 129},
         floppy::Density::Double,
         8 + 40 * 2 * 16 * 128,
         std::string("\x01\x10\x02\x28\x00\x10\x41\x81", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopyScenario run;
        // Both copies use the chooser with CUSTOM, the first creating CUSTOM.ZDK and the second
        // reading it back.
        run.Script().At("FILE").Type(kChooserName, "CUSTOM").Press(kChooserOk);
        run.Script().At("MBOX").Enter();
        run.Script().At("FILE").Type(kChooserName, "CUSTOM").Press(kChooserOk);
        run.Script().At("MBOX").Enter();
        run.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
        run.Start(DriveKind::k1440, {}, DriveKind::k1440, {});
        // The source is laid sector by sector and the settings describe the same layout; copySides
        // is heads - 1, so 0 is single-sided.
        run.LayDisk('A', c.layout, c.density);
        app::Settings& settings = run.settings();
        settings.cylinders = c.layout.cylinders;
        settings.copySides = c.layout.heads - 1;
        settings.sectors = c.layout.sectorsPerTrack;
        settings.sectorSize = c.layout.sizeCode;
        settings.side0FirstSector = c.layout.first0;
        settings.side1FirstSector = c.layout.first1;
        run.program().copyState.advanced = true;
        settings.copyToFile = 1;
        run.Copy();
        const fs::path image = run.DriveC() / "CUSTOM.ZDK";
        ASSERT_TRUE(fs::exists(image));
        EXPECT_EQ(fs::file_size(image), c.imageBytes);
        EXPECT_EQ(Bytes(image, 8), c.header);
        // The type line for a custom copy gives cylinders and sides, e.g. "(40 tracks, 1 sides)"
        // for the first case.
        EXPECT_TRUE(run.Seen().Contains(
            duvo::test::StatusLine(sb::kTypeName, "(" + std::to_string(c.layout.cylinders) + " tracks, " +
                                                      std::to_string(c.layout.heads) + " sides)")));

        settings.copyToFile = 0;
        settings.copyFromFile = 1;
        run.Copy();
        const std::vector<std::uint8_t> source = run.Sectors('A', c.layout);
        // The image holds exactly the source sectors after its 8-byte header.
        EXPECT_EQ(source.size(), c.imageBytes - 8);
        EXPECT_EQ(run.Sectors('B', c.layout), source);
        EXPECT_EQ(settings.sectorSize, c.layout.sizeCode);  // the working size code is the image's
    }
}

// Size code 6 means 128 << 6 = 8,192-byte sectors, so three make a 24,576-byte track; the copy
// stops with the track buffer message before any file is made on C:.
TEST_F(CopyDriverTest, ACustomTrackLargerThanTheTrackBufferIsRefusedBeforeAnyFile) {
    s.Script().At("MBOX").Enter();
    s.Script().Answer(MessageBoxButton::kOk, "track buffer");
    s.Start(DriveKind::k1440, {}, DriveKind::k1440, {});
    s.settings().sectorSize = 6;
    s.settings().sectors = 3;  // 24,576 bytes
    s.program().copyState.advanced = true;
    s.Copy();
    EXPECT_TRUE(s.FilesOnC().empty());
    EXPECT_EQ(s.Seen().LinesStartingWith("open STATUS").size(), 1u) << "the box was made, never shown";
}

// A single cylinder of nine 512-byte sectors per side; the percent for that one cylinder must
// still read 100%.
TEST_F(CopyDriverTest, OneCylinderShowsAHundredPercent) {
    s.Script().At("MBOX").Enter();
    s.Script().At("MBOX").Enter();
    s.Script().Answer(MessageBoxButton::kNo, "Copy complete.");
    s.Start(DriveKind::k1440, {}, DriveKind::k1440, {});
    const SectorLayout one{1, 2, 9, 2, 1, 1};
    s.LayDisk('A', one, floppy::Density::Double);
    s.settings().cylinders = 1;
    s.settings().sectors = 9;
    s.program().copyState.advanced = true;
    s.Copy();
    EXPECT_TRUE(s.Seen().Contains(duvo::test::StatusLine(sb::kPercent, "100% done")));
    EXPECT_EQ(s.Sectors('B', one), s.Sectors('A', one));
}

// Each case writes BAD.ZDK and copies from it. Three headers are refused before any prompt; the
// fourth has a good header followed by only two tracks, cylinder 0 on both heads.
TEST_F(CopyDriverTest, ImagesTheCopyCannotTrustStopBeforeTheTargetIsWritten) {
    const std::string header144("\x01\x06\x02\x50\x02\x12\x01\x01", 8);
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"type 13", std::string("\x01\x0D\x02\x50\x02\x12\x01\x01", 8), "is not a valid disk image file."},
        {"type 17", std::string("\x01\x11\x02\x50\x02\x12\x01\x01", 8), "is not a valid disk image file."},
        {"no marker", std::string("\x02\x06\x02\x50\x02\x12\x01\x01", 8), "is not a valid disk image file."},
        {"ends after two tracks", header144 + std::string(2 * 18 * 512, '\x42'),
         "ends before its last track"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CopyScenario run;
        // A message without "valid" marks the short image, which passes the header check, reaches
        // the target prompt and starts writing.
        const bool valid = std::string(c.message).find("valid") == std::string::npos;
        run.Script().At("FILE").Type(kChooserName, "BAD").Press(kChooserOk);
        if (valid) run.Script().At("MBOX").Enter();
        run.Script().Answer(MessageBoxButton::kOk, c.message);
        run.Start(DriveKind::k1440, {}, DriveKind::k1440, {});
        duvo::test::WriteText(run.DriveC() / "BAD.ZDK", c.bytes);
        run.settings().copyFromFile = 1;
        run.Copy();
        ASSERT_EQ(run.Seen().LinesStartingWith("message").size(), 1u) << run.Seen().Text();
        // Cylinder 1, head 0 shows in the detail only for the short image, the track where its
        // data ran out.
        EXPECT_EQ(run.Seen().Contains(duvo::test::StatusLine(sb::kDetail, "Cylinder: 1   Head: 0")), valid);
        if (valid) {
            // The file ends before cylinder 1, head 0: that track was formatted and never written.
            const std::vector<std::uint8_t> track = run.Sectors('B', {2, 2, 18});
            ASSERT_EQ(track.size(), 3u * 18 * 512);  // cylinder 1, head 1 was never reached
            // Byte 18,431 (2 × 18 × 512 - 1) ends cylinder 0, head 1, written from the file; byte
            // 18,432 begins cylinder 1, head 0, which keeps its formatted content.
            EXPECT_EQ(track[2 * 18 * 512 - 1], 0x42);
            EXPECT_EQ(track[2 * 18 * 512], 0xE5);
        }
        EXPECT_TRUE(fs::exists(run.DriveC() / "BAD.ZDK"));  // a chosen image stays
    }
}

}  // namespace
}  // namespace duvo::copy::test
