// Do Format from the main dialog's button, on virtual drives, as the user sees it.
#include "format/format_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "disk_formats/disk_type_table.h"
#include "engine/bios_spy.h"
#include "format/main_dialog.h"
#include "platform/bios/diskette_function.h"
#include "platform/dos/fat/mtools.h"
#include "platform/drives/drive_map.h"
#include "platform/floppy/track_image.h"
#include "support/box_lines.h"
#include "support/program_fixture.h"

namespace duvo::format {
namespace {

namespace md = main_dialog;
namespace mtools = dos::fat::test;
namespace sb = app::status_box;
using user::MessageBoxButton;
using user::UserInput;

constexpr const char* kInterrupted = "ERROR: Disk formatting interrupted.\\nDisk will not be usable";

class FormatDriverTest : public ::testing::Test {
  protected:
    FormatDriverTest() : fixture(MainDialogShell()) {}

    // Drive A: of `kind` with a blank disk, or with the disk in `diskFile`; then the program starts and
    // the spy listens to int 13h. A program started before gives way to the new one, which gets a disk
    // of its own.
    void Start(floppy::DriveKind kind = floppy::DriveKind::k1440,
               const std::vector<floppy::Defect>& defects = {}, const std::filesystem::path& diskFile = {}) {
        spy.reset();
        if (fixture.program) fixture.program->Release();
        fixture.program.reset();
        std::filesystem::create_directories(fixture.home / "drive_c");
        drives::LoadedDriveMap loaded = drives::DriveMap::Load(fixture.home.path());
        ASSERT_TRUE(loaded.map.Remove('A').ok());
        ASSERT_TRUE(loaded.map.AddFloppy('A', kind).ok());
        if (diskFile.empty()) {
            ASSERT_TRUE(loaded.map.CreateDisk('A', "a" + std::to_string(++disks) + ".dti").ok());
        } else {
            ASSERT_TRUE(loaded.map.Insert('A', diskFile).ok());
        }
        for (const floppy::Defect& defect : defects) ASSERT_TRUE(loaded.map.AddDefect('A', defect).ok());
        ASSERT_TRUE(loaded.map.FlushAll().empty());
        ASSERT_TRUE(fixture.Start());
        fixture.program->settings.beep = 7;
        spy = std::make_unique<engine::fixtures::BiosSpy>(fixture.program->machine->bios());
    }

    // Chooses the type (and cylinders) in the main dialog as a user would, then presses "Do Format".
    void Format(int type = -1, int cylinders = 0) {
        user::Dialog& main = *fixture.program->mainDialog;
        if (type >= 0) {
            fixture.Do(UserInput::SelectText(md::kTypeList,
                                             disk_formats::DiskTypeName(disk_formats::DiskType{type})));
        }
        if (cylinders > 0) {
            const int list =
                main.ControlVisible(md::kShortCylinders) ? md::kShortCylinders : md::kLongCylinders;
            fixture.Do(UserInput::Select(list, cylinders - 1));
        }
        fixture.Do(UserInput::Press(md::kDoFormat));
    }
    void Check(int id) { fixture.Do(UserInput::Check(id, true)); }
    user::InputScript& Script() { return fixture.driver.script(); }
    const user::Transcript& Seen() const { return fixture.driver.transcript(); }
    floppy::Medium& Disk() { return *fixture.program->machine->driveMap().Floppy('A')->medium(); }
    bool Locked() {
        return fixture.program->machine->dos().IsLocked(fixture.program->floppyDrives().At(0)->biosUnit);
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        return Seen().LinesStartingWith(prefix);
    }

    // The int 13h requests of one function, on one track or all.
    int Requests(std::uint8_t function, int cylinder = -1, int head = -1) const {
        return static_cast<int>(std::count_if(spy->seen.begin(), spy->seen.end(), [&](const auto& s) {
            return s.registers.ah() == function && (cylinder < 0 || s.registers.ch() == cylinder) &&
                   (head < 0 || s.registers.dh() == head);
        }));
    }
    // The disk's sectors in logical order, in an image file of the home directory for the tools.
    std::string SaveImage(int cylinders, int sectorsPerTrack) {
        std::vector<std::uint8_t> bytes;
        for (int cylinder = 0; cylinder < cylinders; ++cylinder) {
            for (int head = 0; head < disk_formats::kHeads; ++head) {
                for (int number = 1; number <= sectorsPerTrack; ++number) {
                    std::vector<std::uint8_t> data(disk_formats::kBytesPerSector, 0);
                    for (const floppy::Sector& sector : Disk().At(cylinder, head).sectors) {
                        if (sector.id.r == number) data = sector.data;
                    }
                    data.resize(disk_formats::kBytesPerSector);
                    bytes.insert(bytes.end(), data.begin(), data.end());
                }
            }
        }
        const std::string image = (fixture.home / "check.img").string();
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return image;
    }

    test::ProgramFixture fixture;
    std::unique_ptr<engine::fixtures::BiosSpy> spy;
    int disks = 0;
};

TEST_F(FormatDriverTest, AFormatFromTheButtonAsksForTheDiskShowsProgressAndEndsWithTheSummary) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Start();
    Format(6);
    EXPECT_TRUE(Seen().Contains(test::PromptLine("Insert HighDensity disk into drive A:"))) << Seen().Text();
    EXPECT_TRUE(Seen().Contains(test::StatusLine(sb::kTypeName, "1.44 meg (DOS)")));
    EXPECT_TRUE(Seen().Contains(test::StatusLine(sb::kHint, "Press <Esc> to cancel format.")));
    EXPECT_TRUE(Seen().Contains(test::StatusLine(sb::kPercent, "100% done")));
    EXPECT_TRUE(Seen().Contains(test::StatusLine(sb::kDetail, "Cylinder: 79   Head: 1")));
    EXPECT_EQ(Lines("open DBOX").size(), 0u);  // a blank disk held nothing to look at
    const std::vector<std::string> done = Lines(test::DoneBoxLinePrefix());
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NE(done[0].find("1,457,664 bytes total disk space"), std::string::npos) << done[0];
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(fixture.program->statusBox->visible());
    EXPECT_EQ(Disk().FormattedCylinders(), 80);
    EXPECT_EQ(Requests(bios::kFunctionFormatTrack), 2 + 160);  // the test format and probe, every track
}

// With Verify off nothing is read back in the loop, so flaws go unnoticed; with it on, a track that
// never reads back is formatted 1 + Retry times and counted as a media error.
TEST_F(FormatDriverTest, VerifyAndRetryDecideHowOftenAFlawedTrackIsFormatted) {
    const struct {
        bool verify;
        int retry;
        int formats;  // of cylinder 5, head 0
        int attemptLines;
        const char* badBytes;
    } cases[] = {
        {false, 5, 1, 0, "0 bytes in bad sectors"},      // no read at all
        {true, 5, 6, 5, "5,120 bytes in bad sectors"},   // Attempt #1 .. #5; five clusters
        {true, -5, 1, 0, "5,120 bytes in bad sectors"},  // no repetition
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.retry);
        Script().At("MBOX").Enter();
        Script().At("SBOX").Enter();
        Start(floppy::DriveKind::k1440, {{5, 0, 0}});
        fixture.program->settings.retry = c.retry;
        if (c.verify) Check(md::kVerify);
        const std::size_t before = Seen().lines().size();
        Format(2);
        EXPECT_EQ(Requests(bios::kFunctionFormatTrack, 5, 0), c.formats);
        const std::size_t reads = static_cast<std::size_t>(Requests(bios::kFunctionRead)) -
                                  static_cast<std::size_t>(Requests(bios::kFunctionRead, 0, 0)) -
                                  static_cast<std::size_t>(Requests(bios::kFunctionRead, 1, 1));
        if (!c.verify) {
            EXPECT_EQ(reads, 0u);
        }
        int attempts = 0;
        for (std::size_t i = before; i < Seen().lines().size(); ++i)
            attempts +=
                Seen().lines()[i].starts_with(test::StatusLinePrefix(sb::kStep) + "\"Formatting...Attempt #")
                    ? 1
                    : 0;
        EXPECT_EQ(attempts, c.attemptLines);
        const std::vector<std::string> done = Lines(test::DoneBoxLinePrefix());
        ASSERT_FALSE(done.empty());
        EXPECT_NE(done.back().find(c.badBytes), std::string::npos) << done.back();
    }
}

// The boot sector, the FATs and the root directory lie on cylinder 0, the Macintosh volume's
// structures on cylinders 0 and 1: a track there that never reads back leaves a disk that cannot be
// used, however many tracks elsewhere are good.
TEST_F(FormatDriverTest, AFlawInTheSystemAreaEndsTheFormatAsAFailure) {
    const struct {
        int type;
        floppy::Defect defect;
        bool fails;
    } cases[] = {
        {6, {0, 0, 0}, true},                                // boot sector and FAT 1
        {6, {0, 1, 0}, true},                                // FAT 2 and the root directory
        {6, {1, 0, 0}, false},                               // data: its clusters are marked
        {disk_formats::kMacType.number(), {1, 0, 0}, true},  // the volume's trees
        {disk_formats::kMacType.number(), {0, 0, 0}, true},  // boot blocks and master directory block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.defect.cylinder) + ":" +
                     std::to_string(c.defect.head));
        Script().At("MBOX").Enter();
        if (c.fails) {
            Script().Answer(MessageBoxButton::kOk, "system area");
        } else {
            Script().At("SBOX").Enter();
        }
        Start(floppy::DriveKind::k1440, {c.defect});
        fixture.program->settings.log = 1;
        Check(md::kVerify);
        const std::size_t before = Seen().lines().size();
        Format(c.type);
        std::vector<std::string> seen(Seen().lines().begin() + static_cast<std::ptrdiff_t>(before),
                                      Seen().lines().end());
        const auto shown = [&seen](const std::string& prefix) {
            return std::count_if(seen.begin(), seen.end(),
                                 [&prefix](const std::string& line) { return line.starts_with(prefix); });
        };
        EXPECT_EQ(shown("open SBOX"), c.fails ? 0 : 1);
        const auto message = std::find(seen.begin(), seen.end(),
                                       "message \"DUVODisk\" error \"ERROR: The system area of the disk is "
                                       "damaged.\\nDisk will not be usable\" -> OK");
        EXPECT_EQ(message != seen.end(), c.fails) << Seen().Text();
        if (message != seen.end()) {
            EXPECT_TRUE(message[-1].starts_with("sound ")) << "cue 1 first";
        }
        EXPECT_FALSE(Locked());
        EXPECT_FALSE(fixture.program->statusBox->visible());
        if (!c.fails) continue;
        EXPECT_EQ(Requests(bios::kFunctionWrite, 0), 0) << "no volume is written";
        const std::string log = test::ReadText(fixture.home / "DUV4.LOG");
        EXPECT_NE(log.find("I=1"), std::string::npos) << log;  // the track loop ended
        EXPECT_NE(log.find("J=0"), std::string::npos) << log;  // no boot sector
        EXPECT_NE(log.find("N=1"), std::string::npos) << log;  // the drive unlocked
    }
}

// A flawed track makes the format reset the drive again and again. A run killed after any of those
// resets must find the old disk in the file; the format's end puts the whole new disk there at once.
TEST_F(FormatDriverTest, TheDiskFileChangesOnlyWhenTheFormatHasEnded) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Start(floppy::DriveKind::k1440, {{5, 0, 0}});
    fixture.program->settings.retry = 5;
    Check(md::kVerify);
    Check(md::kIncludeLabel);
    fixture.Do(UserInput::Type(md::kLabel, "NEW DISK"));
    const std::filesystem::path file = fixture.program->machine->driveMap().Floppy('A')->mediumFile();
    const std::string old = test::ReadText(file);
    int resets = 0;
    int changedAtReset = 0;
    spy->afterEach = [&](std::uint8_t function) {
        if (function != bios::kFunctionReset) return;
        ++resets;
        if (test::ReadText(file) != old) ++changedAtReset;
    };
    Format(2);
    EXPECT_GT(resets, 5);
    EXPECT_EQ(changedAtReset, 0);

    std::vector<std::uint8_t> whole;
    ASSERT_TRUE(floppy::EncodeTrackImage(Disk(), file, whole).ok());
    EXPECT_EQ(test::ReadText(file), std::string(whole.begin(), whole.end()))
        << "the file holds the disk as the format left it, label and all";
    for (const std::string& name : fixture.home.Names()) {
        EXPECT_FALSE(name.starts_with("a1.dti.")) << name << ": nothing of the save is left beside the disk";
    }
}

// A raw image under a name other tools give raw images stays raw, for them to read.
TEST_F(FormatDriverTest, ARawImageStaysRawAfterAFormat) {
    mtools::PrepareToolEnvironment();
    for (const char* name : {"disk.vfd", "disk.flp", "disk.dsk", "disk.bin"}) {
        SCOPED_TRACE(name);
        Script().At("MBOX").Enter();
        Script().At("DBOX").Press(user::kIdNo);
        Script().At("SBOX").Enter();
        const std::filesystem::path file = fixture.home / name;
        const mtools::ToolRun made = mtools::RunTool("mkfs.fat -C '" + file.string() + "' 1440");
        ASSERT_EQ(made.exitCode, 0) << made.output;
        Start(floppy::DriveKind::k1440, {}, file);
        Format(6);
        EXPECT_EQ(std::filesystem::file_size(file), 1474560u);
        EXPECT_FALSE(test::ReadText(file).starts_with("DUVODTI")) << "no track image signature";
        const mtools::ToolRun fsck = mtools::FsckCheck(file.string());
        EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
    }
}

TEST_F(FormatDriverTest, AQuickFormatLaysDownCylindersZeroAndOneOnlyYetVerifiesAll) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Script().At("MBOX").Enter();
    Script().At("DBOX").Press(user::kIdNo);
    Script().At("SBOX").Enter();
    Start();
    Format(6);
    spy->seen.clear();
    Check(md::kVerify);
    Check(md::kQuickFormat);
    Format();
    EXPECT_TRUE(Seen().Contains(test::PromptLine("Insert previously formatted disk into drive A:")));
    for (int cylinder = 2; cylinder < 80; ++cylinder)
        EXPECT_EQ(Requests(bios::kFunctionFormatTrack, cylinder), 0);
    EXPECT_EQ(Requests(bios::kFunctionFormatTrack, 0), 1 + 2);  // the test format, and both heads
    // Recognition's read of the last sector the boot sector counts, and the quick format's of its track.
    EXPECT_EQ(Requests(bios::kFunctionRead, 79, 1), 2);
    EXPECT_EQ(Lines(test::StatusLinePrefix(sb::kPercent)).back(),
              test::StatusLine(sb::kPercent, "100% done"));
}

// A quick format lays down the layout its type writes, over as many cylinders as the boot sector
// claims. A boot sector that claims more than the disk holds is no DOS disk's, and one of another
// track than the type's is refused with a word about the full format; the disk file stays as it was.
TEST_F(FormatDriverTest, AQuickFormatRefusesABootSectorTheDiskDoesNotMatch) {
    const struct {
        const char* story;
        floppy::DriveKind drive;
        const char* make;  // the disk, made by the tools in the file "$F"
        const char* refusal;
        const char* advice;
    } cases[] = {
        {"a 720 k disk whose boot sector claims 1530 sectors", floppy::DriveKind::k1440,
         "mkfs.fat -C -F 12 \"$F\" 720 && printf '\\372\\005' | dd of=\"$F\" bs=1 seek=19 conv=notrunc",
         "ERROR: Not a DOS or Macintosh disk.", "Cannot quick format."},
        {"a 320 k disk of 8 sectors a track in a 1.2 meg drive", floppy::DriveKind::k1200,
         "mformat -C -i \"$F\" -t 40 -h 2 -s 8 ::",
         "describes 8 sectors per track on 2 heads, not the layout of 360 k (DOS)",
         "Cannot quick format: use a full format."},
    };
    mtools::PrepareToolEnvironment();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const std::filesystem::path file = fixture.home / "old.img";
        std::filesystem::remove(file);
        const mtools::ToolRun made = mtools::RunTool("F='" + file.string() + "'; " + c.make);
        ASSERT_EQ(made.exitCode, 0) << made.output;
        const std::string before = test::ReadText(file);
        Script().At("MBOX").Enter();
        Script().At("MBOX").Press(102);  // Cancel
        Script().Answer(MessageBoxButton::kOk, c.refusal);
        Start(c.drive, {}, file);
        Check(md::kQuickFormat);
        Format();
        EXPECT_NE(Seen().Text().find(c.refusal), std::string::npos) << Seen().Text();
        EXPECT_NE(Seen().Text().find(c.advice), std::string::npos);
        EXPECT_EQ(Requests(bios::kFunctionFormatTrack), 0);
        fixture.program->Release();
        EXPECT_TRUE(test::ReadText(file) == before) << "the disk file is left as it was";
    }
}

TEST_F(FormatDriverTest, YesToViewingTheOldDirectoryShowsItAndAsksAgain) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Script().At("MBOX").Enter();
    Script().At("DBOX").Press(user::kIdYes);
    Script().At("DIR").Enter();
    Script().At("DBOX").Press(user::kIdNo);
    Script().At("SBOX").Enter();
    Start();
    Format(6);
    fixture.program->settings.detectOldFormat = 1;
    Format();
    EXPECT_EQ(Lines("open DBOX").size(), 2u);
    EXPECT_TRUE(Seen().Contains("text DIR 111 \"0 files, 0 dirs found in A:\\\"")) << Seen().Text();
    EXPECT_EQ(Lines("close SBOX").size(), 2u);
}

TEST_F(FormatDriverTest, AWriteProtectedDiskStopsAtTheTestFormatAndTheDiskIsAskedForAgain) {
    Script().At("MBOX").Enter();
    Script().At(app::kDiskPromptTemplate).Press(app::kPromptCancel);
    Script().Answer(MessageBoxButton::kOk, "ERROR: Disk is write protected.");
    Start();
    Disk().setWriteProtected(true);
    Format(6);
    EXPECT_EQ(Requests(bios::kFunctionFormatTrack), 3);
    EXPECT_EQ(Lines("open MBOX").size(), 2u);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(fixture.program->statusBox->visible());
}

TEST_F(FormatDriverTest, ASecureFormatLaysEachTrackDownNineTimes) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Start();
    fixture.program->catalogue.SetCylinders(disk_formats::DiskType{6}, 3);
    fixture.Do(UserInput::SelectText(md::kTypeList, disk_formats::DiskTypeName(disk_formats::DiskType{6})));
    Check(md::kSecureFormat);
    Format();
    EXPECT_EQ(Requests(bios::kFunctionFormatTrack, 2, 1), 9);
    EXPECT_TRUE(Seen().Contains(test::StatusLine(sb::kStep, "Formatting...Cycle #5")));
}

TEST_F(FormatDriverTest, EscStopsBeforeTheNextTrackWithAnEmptyBoxFirstAndUnlocks) {
    Script().At("MBOX").Enter();
    Script().Answer(MessageBoxButton::kOk, "");
    Script().Answer(MessageBoxButton::kOk, "interrupted");
    Script().EscapeAtPoll(5);  // the first discards an early key; then one poll per track
    Start();
    Format(6);
    const std::vector<std::string> messages = Lines("message");
    ASSERT_EQ(messages.size(), 2u) << Seen().Text();
    EXPECT_EQ(messages[0], "message \"DUVODisk\" error \"\" -> OK");
    EXPECT_EQ(messages[1], std::string("message \"DUVODisk\" error \"") + kInterrupted + "\" -> OK");
    EXPECT_EQ(Requests(bios::kFunctionFormatTrack) - 2, 3);  // tracks 0/0, 0/1 and 1/0
    EXPECT_FALSE(Locked());
}

TEST_F(FormatDriverTest, AGoodProbeTurnsXVerifyOff) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Start();
    fixture.program->settings.xVerify = -1;
    Format(6);
    EXPECT_EQ(fixture.program->settings.xVerify, 0);
    EXPECT_EQ(Requests(bios::kFunctionVerify), 0);
}

// Extended types format every cylinder they have, yet select the standard media they are based on.
TEST_F(FormatDriverTest, ExtendedTypesKeepTheirBaseMediaType) {
    const struct {
        floppy::DriveKind kind;
        int type;
        int lastCylinder;
        int baseLast;
    } cases[] = {
        {floppy::DriveKind::k1200, 1, 41, 39},  // 420 k (DUVO)
        {floppy::DriveKind::k2880, 8, 81, 79},  // 1.6 meg (DUVO)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Script().At("MBOX").Enter();
        Script().At("SBOX").Enter();
        Start(c.kind);
        Format(c.type);
        EXPECT_EQ(Requests(bios::kFunctionFormatTrack, c.lastCylinder, 1), 1);
        EXPECT_EQ(Requests(bios::kFunctionFormatTrack, c.lastCylinder + 1), 0);
        ASSERT_EQ(Requests(bios::kFunctionSetMediaType), 1);
        for (const auto& seen : spy->seen) {
            if (seen.registers.ah() == bios::kFunctionSetMediaType) {
                EXPECT_EQ(seen.registers.ch(), c.baseLast);
            }
        }
    }
}

TEST_F(FormatDriverTest, ACylinderCountTheFatCannotDescribeIsRefusedBeforeTheDiskIsTouched) {
    Script().Answer(MessageBoxButton::kOk, "cylinders are too many");
    Start(floppy::DriveKind::k1200);
    ASSERT_FALSE(fixture.program->catalogue.FatDescribesEveryCluster(disk_formats::DiskType{4}, 81));
    Format(4, 81);
    EXPECT_EQ(Lines("open MBOX").size(), 0u);
    EXPECT_TRUE(spy->seen.empty());
    EXPECT_EQ(Lines("message").size(), 1u) << Seen().Text();
}

// One cylinder has no span to divide: it shows 0 % while it is laid down.
TEST_F(FormatDriverTest, OneCylinderFormatsWithSensiblePercentages) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Start();
    Format(6, 1);
    EXPECT_EQ(Lines(test::StatusLine(sb::kPercent, "0% done")).size(), 2u);
    EXPECT_EQ(Disk().FormattedCylinders(), 2);  // cylinder 0, and the probe's track of cylinder 1
    EXPECT_EQ(Lines("open SBOX").size(), 1u);
}

// Every DOS type at its default cylinders, and the 82-cylinder ones at 80, on a drive that offers it,
// leaves a volume fsck.fat accepts and mtools reads with the label and serial number asked for.
TEST_F(FormatDriverTest, EveryDosTypeLeavesAVolumeTheToolsAccept) {
    mtools::PrepareToolEnvironment();
    const struct {
        int type;
        int cylinders;  // 0: the type's default
    } cases[] = {
        {0, 0}, {1, 0},  {2, 0}, {3, 0},  {4, 0},  {5, 0},  {5, 80},  {6, 0},  // DOS and DUVO types
        {8, 0}, {8, 80}, {9, 0}, {9, 80}, {10, 0}, {11, 0}, {11, 80},          //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(disk_formats::DiskTypeName(disk_formats::DiskType{c.type}) + std::string(" ") +
                     std::to_string(c.cylinders));
        Script().At("MBOX").Enter();
        Script().At("SBOX").Enter();
        const bool fiveInch = c.type == 0 || c.type == 1 || c.type == 4 || c.type == 5;
        Start(fiveInch ? floppy::DriveKind::k1200 : floppy::DriveKind::k2880);
        Check(md::kIncludeLabel);
        fixture.Do(UserInput::Type(md::kLabel, "DUVOTEST"));
        Check(md::kIncludeSerial);
        fixture.Do(UserInput::Type(md::kSerial, "1A2B3C4D"));
        Format(c.type, c.cylinders);
        fixture.program->Release();  // DOS writes back what it holds, as at the end of a run
        const int cylinders =
            c.cylinders ? c.cylinders : disk_formats::DiskTypeRowOf(disk_formats::DiskType{c.type}).cylinders;
        const std::string image =
            SaveImage(cylinders, disk_formats::DiskTypeRowOf(disk_formats::DiskType{c.type}).sectorsPerTrack);
        const mtools::ToolRun fsck = mtools::FsckCheck(image);
        EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
        EXPECT_EQ(mtools::MtoolsLabel(image), "DUVOTEST   ");
        EXPECT_EQ(mtools::MtoolsSerial(image), "1A2B-3C4D");
    }
}

TEST_F(FormatDriverTest, TheMacintoshTypeLeavesAVolumeHfsutilsMounts) {
    Script().At("MBOX").Enter();
    Script().At("SBOX").Enter();
    Start();
    Format(disk_formats::kMacType.number());
    const std::vector<std::string> done = Lines(test::DoneBoxLinePrefix());
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NE(done[0].find("Mac HD disk formatting complete"), std::string::npos) << done[0];
    EXPECT_TRUE(Seen().Contains(test::PromptLine("Insert HighDensity disk into drive A:")));
    fixture.program->Release();
    const std::string image = SaveImage(80, 18);
    const std::string folder = fixture.home.path().string();
    const auto hfs = [&](const std::string& command) {
        return mtools::RunTool("cd '" + folder + "' && HOME='" + folder + "' TZ=UTC0 " + command);
    };
    const mtools::ToolRun mount = hfs("hmount '" + image + "'");
    ASSERT_EQ(mount.exitCode, 0) << mount.output;
    EXPECT_NE(hfs("hvol").output.find("Volume has 1448448 bytes free"), std::string::npos);
    EXPECT_EQ(hfs("humount").exitCode, 0);
}

}  // namespace
}  // namespace duvo::format
