/*
 * Tests for `duvo drive`, run in-process through RunCommandLine with a temporary home folder and a
 * separate temporary current folder, so default disks land in home and relative names in the
 * current folder. The fixture clears both streams before each call, so every check sees only that
 * call's stdout and stderr. The tests list drives, apply changes one after another to the same
 * saved map, and check refusals: each exits with a usage or failure code, prints nothing on
 * stdout, writes no drive map file and leaves existing files unchanged. Other tests cover flaws, a
 * round trip through an ImageDisk file, help text, and a context with no home.
 */
#include "cli/drive_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/drives/drive_map.h"
#include "platform/floppy/media_file.h"
#include "platform/floppy/media_fixtures.h"
#include "support/temp_folder.h"

namespace duvo::cli {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

// Each test gets fresh folders and streams, so no drive map carries over from one test to the
// next.
class DriveCommandTest : public ::testing::Test {
  protected:
    // `duvo ARGUMENTS`, with what it printed in out and err.
    int Duvo(std::vector<std::string> arguments) {
        // Clearing the streams first lets a test compare out and err with what one command
        // printed, not with everything printed so far.
        out.str("");
        err.str("");
        // The second context field is the problem text, left empty here; the NoHomeNoDrives test
        // fills it and passes no home path.
        return RunCommandLine(arguments, CommandContext{home.path(), "", user.path(), out, err});
    }

    // Builds the full paths the command prints, so the expected text follows wherever the
    // temporary folders were made.
    std::string Home(const std::string& name) const { return (home / name).string(); }
    std::string User(const std::string& name) const { return (user / name).string(); }

    TempFolder home;
    // Relative names such as "work.dti" and "shared/" resolve against this folder, while the
    // default disks stay in home.
    TempFolder user;  // the current folder
    std::ostringstream out;
    std::ostringstream err;
};

// With no map saved in home yet, the command lists the defaults: A: and B: floppies backed by
// files in home, and C: mapped to the home folder drive_c.
TEST_F(DriveCommandTest, ListsTheDefaultDrives) {
    ASSERT_EQ(Duvo({"drive"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "A:  1.44 meg drive  " + Home("disk-a.dti") + "\n" + "B:  2.88 meg drive  " +
                             Home("disk-b.dti") + "\n" + "C:  fixed disk      " + Home("drive_c") + "\n");
    EXPECT_EQ(err.str(), "");
    // A drive letter after the command limits the listing to that one drive.
    ASSERT_EQ(Duvo({"drive", "b"}), kExitOk);
    EXPECT_EQ(out.str(), "B:  2.88 meg drive  " + Home("disk-b.dti") + "\n");
}

// The steps run in order against one saved map, and each depends on the ones before it, e.g.
// --insert only follows --eject. Letters are accepted as "a:", "A:" or "A", and every successful
// change prints that drive's new state.
TEST_F(DriveCommandTest, EachChangeShowsTheDriveAsItIsNow) {
    std::filesystem::create_directory(user / "shared");
    struct Step {
        std::vector<std::string> arguments;
        std::string shown;  // stdout
    };
    // Names given relative ("work.dti") and absolute (User("old.dti")) print the same way, and
    // "shared/" prints without its trailing slash.
    const std::vector<Step> steps = {
        {{"drive", "a:", "--new", "work.dti"}, "A:  1.44 meg drive  " + User("work.dti") + "\n"},
        {{"drive", "A:", "--protect", "on"},
         "A:  1.44 meg drive  " + User("work.dti") + "  write-protected\n"},
        {{"drive", "A", "--protect", "off"}, "A:  1.44 meg drive  " + User("work.dti") + "\n"},
        {{"drive", "a:", "--eject"}, "A:  1.44 meg drive  no disk\n"},
        {{"drive", "a:", "--insert", "work.dti"}, "A:  1.44 meg drive  " + User("work.dti") + "\n"},
        {{"drive", "b:", "--kind", "720"}, "B:  720 k drive     " + Home("disk-b.dti") + "\n"},
        {{"drive", "d:", "--add-floppy", "1200"}, "D:  1.2 meg drive   no disk\n"},
        {{"drive", "d:", "--new", User("old.dti"), "--density", "dd"},
         "D:  1.2 meg drive   " + User("old.dti") + "\n"},
        {{"drive", "e:", "--map-folder", "shared/"}, "E:  fixed disk      " + User("shared") + "\n"},
        {{"drive", "c:", "--remove"}, "C: removed.\n"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Duvo(step.arguments), kExitOk)
            << step.arguments[1] << " " << step.arguments[2] << ": " << err.str();
        EXPECT_EQ(out.str(), step.shown);
        EXPECT_EQ(err.str(), "");
    }
    // The final listing shows the net effect: C: removed, D: and E: added, B: now 720 k and A:
    // still on work.dti.
    ASSERT_EQ(Duvo({"drive"}), kExitOk);
    EXPECT_EQ(out.str(), "A:  1.44 meg drive  " + User("work.dti") + "\n" + "B:  720 k drive     " +
                             Home("disk-b.dti") + "\n" + "D:  1.2 meg drive   " + User("old.dti") + "\n" +
                             "E:  fixed disk      " + User("shared") + "\n");

    // Reloading the map from home checks that the density given to --new was kept: dd gives Double
    // on D:, and a plain --new on the 1.44 meg A: gives High.
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(home.path());
    EXPECT_EQ(loaded.map.Floppy('D')->medium()->highest(), floppy::Density::Double);
    EXPECT_EQ(loaded.map.Floppy('A')->medium()->highest(), floppy::Density::High);
}

// One refused command line, its expected exit code and a piece of text stderr must contain.
struct ErrorCase {
    std::vector<std::string> arguments;
    int exitCode;
    const char* said;  // part of what stderr says
};

// Usage errors come first, exiting with kExitUsage; then come the refusals of the drive map,
// exiting with kExitFailure. Some messages name the file that would have been written, e.g. --new
// x.img names x.dti.
const ErrorCase kErrorCases[] = {
    // The command line makes no sense.
    {{}, kExitUsage, "Usage: duvo"},
    {{"defrag"}, kExitUsage, "no command \"defrag\""},
    {{"drive", "Q1"}, kExitUsage, "not a drive letter"},
    {{"drive", "--eject"}, kExitUsage, "not a drive letter"},
    {{"drive", "A:", "--bogus"}, kExitUsage, "no option \"--bogus\""},
    {{"drive", "A:", "--insert"}, kExitUsage, "--insert needs a value"},
    {{"drive", "A:", "--save-as"}, kExitUsage, "--save-as needs a value"},
    {{"drive", "A:", "--eject", "--remove"}, kExitUsage, "one change at a time"},
    {{"drive", "A:", "--protect", "maybe"}, kExitUsage, "on or off"},
    {{"drive", "A:", "--kind", "1000"}, kExitUsage, "360, 720, 1200, 1440 or 2880"},
    {{"drive", "D:", "--add-floppy", "1.44"}, kExitUsage, "360, 720, 1200, 1440 or 2880"},
    {{"drive", "A:", "--density", "hd"}, kExitUsage, "--density goes with --new only"},
    {{"drive", "A:", "--new", "x.dti", "--density", "qd"}, kExitUsage, "dd, hd or ed"},
    {{"drive", "A:", "--device"}, kExitUsage, "--device needs a value"},
    {{"drive", "A:", "--device", "/dev/fd0", "--eject"}, kExitUsage, "one change at a time"},
    {{"drive", "A:", "--device", "/dev/fd0", "--kind", "1.2"}, kExitUsage, "360, 720, 1200, 1440 or 2880"},
    // The drive map refuses.
    {{"drive", "Q:"}, kExitFailure, "no drive Q:"},
    {{"drive", "A:", "--insert", "missing.img"}, kExitFailure, "missing.img"},
    {{"drive", "A:", "--insert", "short.img"}, kExitFailure, "short.img"},
    {{"drive", "A:", "--new", "x.img"}, kExitFailure, "x.dti"},
    {{"drive", "A:", "--new", "taken.dti"}, kExitFailure, "exists already"},
    {{"drive", "A:", "--save-as", "taken.dti"}, kExitFailure, "exists already"},
    {{"drive", "A:", "--save-as", "blank.img"}, kExitFailure, "blank.dti"},
    {{"drive", "A:", "--new", "y.dti", "--density", "ed"}, kExitFailure, "extra-high-density"},
    {{"drive", "C:", "--eject"}, kExitFailure, "not a floppy drive"},
    {{"drive", "C:", "--add-floppy", "720"}, kExitFailure, "remove it first"},
    {{"drive", "D:", "--map-folder", "nowhere"}, kExitFailure, "not an existing folder"},
    {{"drive", "F:", "--remove"}, kExitFailure, "no drive F:"},
    // A host path that is no floppy drive is never opened for writing.
    {{"drive", "A:", "--device", "short.img"}, kExitFailure, "is a file, not a floppy drive"},
    {{"drive", "A:", "--kind", "720", "--device", "/dev/null"},
     kExitFailure,
     "a floppy drive is a block device"},
    {{"drive", "C:", "--device", "/dev/null"}, kExitFailure, "is a fixed disk; remove it first"},
};

// No case succeeds, so the drive map file must still be missing after every case; a single refusal
// that saved the map would fail all later cases.
TEST_F(DriveCommandTest, RefusalsSayWhyAndChangeNothing) {
    // These two files exist only so the --insert and --new/--save-as refusals have something to
    // find, and must read the same afterwards.
    WriteText(user / "short.img", "short");
    WriteText(user / "taken.dti", "mine");
    for (const ErrorCase& c : kErrorCases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += argument + " ";
        EXPECT_EQ(Duvo(c.arguments), c.exitCode) << line;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << line << "\n" << err.str();
        EXPECT_EQ(out.str(), "") << line;
        EXPECT_FALSE(std::filesystem::exists(home / drives::kDriveMapFileName)) << line;
    }
    EXPECT_EQ(ReadText(user / "short.img"), "short");
    EXPECT_EQ(ReadText(user / "taken.dti"), "mine");
    // The refused --new and --save-as calls must not leave the files they named, or the .img names
    // they were given.
    EXPECT_FALSE(std::filesystem::exists(user / "x.img"));
    EXPECT_FALSE(std::filesystem::exists(user / "y.dti"));
    EXPECT_FALSE(std::filesystem::exists(user / "blank.img"));
}

// A raw image of exactly 1474560 bytes is accepted as a 1.44 meg disk, but a defect cannot be
// recorded in it, so --defect fails without printing and without resizing the file.
TEST_F(DriveCommandTest, AFlawARawImageCannotKeepIsOnlyRefused) {
    WriteText(user / "a.img", "");
    std::filesystem::resize_file(user / "a.img", 1474560);
    ASSERT_EQ(Duvo({"drive", "A:", "--insert", "a.img"}), kExitOk) << err.str();

    EXPECT_EQ(Duvo({"drive", "A:", "--defect", "5:1"}), kExitFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("physical defects"), std::string::npos) << err.str();
    EXPECT_EQ(std::filesystem::file_size(user / "a.img"), 1474560u);
}

// A disk of 1024-byte sectors with flaws travels to an ImageDisk file and back to a track image: the
// same sector IDs, sizes and data, and a CRC error wherever a flaw lay. The files it leaves keep what
// they held, and a raw image, which cannot hold it, is refused.
TEST_F(DriveCommandTest, ADiskTravelsThroughAnImdFileAndBack) {
    using floppy::testing_support::PatternData;
    // Builds a disk of 80 cylinders, 2 heads and 9 sectors each of 1024 bytes (size code 3, e.g. 9
    // × 1024 = 9216 bytes a track), with each sector's data patterned from its own address.
    floppy::Medium odd(floppy::Density::High);
    for (int c = 0; c < 80; ++c) {
        for (int h = 0; h < 2; ++h) {
            floppy::Track& track = odd.At(c, h);
            track.formatted = true;
            track.density = floppy::Density::High;
            for (int r = 1; r <= 9; ++r) {
                floppy::Sector sector;
                sector.id = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(h),
                             static_cast<std::uint8_t>(r), 3};
                sector.data = PatternData(c, h, r, 1024);
                track.sectors.push_back(sector);
            }
        }
    }
    // Saved as a track image first, because only that format keeps the flaws added next.
    ASSERT_TRUE(floppy::SaveMediumFile(odd, user / "odd.dti").ok());
    ASSERT_EQ(Duvo({"drive", "A:", "--insert", "odd.dti"}), kExitOk) << err.str();
    ASSERT_EQ(Duvo({"drive", "A:", "--defect", "5:1"}), kExitOk) << err.str();
    ASSERT_EQ(Duvo({"drive", "A:", "--defect", "7:0:3"}), kExitOk) << err.str();
    // A snapshot of the file with both flaws, used later to show that saving elsewhere leaves it
    // unchanged.
    const std::string flawed = ReadText(user / "odd.dti");
    // The same two flaws are added to the in-memory medium, "5:1" as {5, 1, 0}, so odd.Defective
    // gives the expected CRC error for each sector in the comparison below.
    ASSERT_TRUE(odd.AddDefect({5, 1, 0}));
    ASSERT_TRUE(odd.AddDefect({7, 0, 3}));

    // A raw image cannot keep flaws, so --save-as to .img fails, suggests the .dti name instead
    // and writes nothing.
    EXPECT_EQ(Duvo({"drive", "A:", "--save-as", "plain.img"}), kExitFailure);
    EXPECT_NE(err.str().find("cannot be kept in the raw image"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(User("plain.dti")), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(user / "plain.img"));

    ASSERT_EQ(Duvo({"drive", "A:", "--save-as", "odd.imd"}), kExitOk) << err.str();
    // The drive holds the disk as the file keeps it: CRC errors where the flaws were, no flaws.
    EXPECT_EQ(out.str(), "A:  1.44 meg drive  " + User("odd.imd") + "\n");
    // Saving from the .imd file to a new track image must not touch odd.dti, which still holds the
    // flaws themselves.
    ASSERT_EQ(Duvo({"drive", "A:", "--save-as", "back.dti"}), kExitOk) << err.str();
    EXPECT_EQ(ReadText(user / "odd.dti"), flawed);

    floppy::Medium back;
    // Loading back.dti checks the whole trip: every sector keeps its ID and data, and has a CRC
    // error exactly where a flaw lay.
    ASSERT_TRUE(floppy::LoadMediumFile(user / "back.dti", floppy::Density::High, back).ok());
    for (int c = 0; c < 80; ++c) {
        for (int h = 0; h < 2; ++h) {
            const std::vector<floppy::Sector>& want = odd.At(c, h).sectors;
            const std::vector<floppy::Sector>& got = back.At(c, h).sectors;
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t s = 0; s < want.size(); ++s) {
                EXPECT_EQ(got[s].id, want[s].id);
                EXPECT_EQ(got[s].data, want[s].data);
                EXPECT_EQ(got[s].crcError, odd.Defective(c, h, want[s].id.r)) << c << "/" << h << "/" << s;
                EXPECT_FALSE(got[s].missingData);
            }
        }
    }
}

// Both the top-level --help and `drive --help` must mention every drive option checked here.
TEST_F(DriveCommandTest, HelpListsTheCommandsAndOptions) {
    for (std::vector<std::string> arguments : {std::vector<std::string>{"--help"}, {"drive", "--help"}}) {
        ASSERT_EQ(Duvo(arguments), kExitOk);
        for (const char* part : {"duvo drive", "--insert FILE", "--new FILE", "--save-as FILE",
                                 "--density dd|hd|ed", "--remove", "--device PATH"}) {
            EXPECT_NE(out.str().find(part), std::string::npos) << part;
        }
    }
}

// A default disk file that is not a disk image still lets the listing succeed: the drive shows no
// disk, and stderr names the file.
TEST_F(DriveCommandTest, ProblemsOfTheMapAreReportedWhileListing) {
    WriteText(home / "disk-a.dti", "not a disk");
    ASSERT_EQ(Duvo({"drive", "a:"}), kExitOk);
    EXPECT_EQ(out.str(), "A:  1.44 meg drive  no disk\n");
    EXPECT_NE(err.str().find(Home("disk-a.dti")), std::string::npos) << err.str();
}

// With no home path and a problem text, the command fails at once and stderr holds only that text
// and a newline.
TEST(DriveCommandHomeTest, NoHomeNoDrives) {
    std::ostringstream out;
    std::ostringstream err;
    CommandContext context{{}, "Cannot find a home directory.", std::filesystem::current_path(), out, err};
    EXPECT_EQ(RunCommandLine(std::vector<std::string>{"drive"}, context), kExitFailure);
    EXPECT_EQ(err.str(), "Cannot find a home directory.\n");
}

}  // namespace
}  // namespace duvo::cli
