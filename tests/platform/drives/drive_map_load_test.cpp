/*
 * Tests DriveMap::Load. A home with no map gets default drives and their disk files but no map
 * file. A map that is there is read as written, and bad entries are left out and reported, one
 * problem each. A map that cannot be read gives the defaults for that run. Loading also clears
 * files a killed run left beside the disks, unless another running copy holds them. Each test
 * makes its own temporary homes, and no load may change the map file or write over a disk it could
 * not read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/drives/drive_map.h"
#include "platform/drives/drive_map_fixtures.h"
#include "platform/drives/floppy_units.h"
#include "platform/floppy/medium_lock.h"

namespace duvo::drives {
namespace {

using namespace test;
using floppy::Density;
using floppy::DriveKind;

// With no map file, A: and B: get blank disks of their highest density, and C: gets a folder in
// the home.
TEST(DriveMapLoadTest, AFreshHomeGetsTheDefaultDrives) {
    TempFolder home;
    LoadedDriveMap loaded = DriveMap::Load(home.path());
    const DriveMap& map = loaded.map;
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_EQ(map.Letters(), (std::vector<char>{'A', 'B', 'C'}));
    EXPECT_EQ(map.dosVersion(), kDefaultDosVersion);

    struct Expected {
        char letter;
        DriveKind kind;
        const char* file;
        Density coating;
        int unit;
    };
    for (const Expected& e : {Expected{'A', DriveKind::k1440, "disk-a.dti", Density::High, 0},
                              Expected{'B', DriveKind::k2880, "disk-b.dti", Density::Extra, 1}}) {
        const floppy::FloppyDrive* drive = map.Floppy(e.letter);
        ASSERT_NE(drive, nullptr) << e.letter;
        EXPECT_EQ(drive->kind(), e.kind);
        EXPECT_EQ(drive->mediumFile(), home / e.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(home / e.file));
        ASSERT_TRUE(drive->HasMedium());
        EXPECT_EQ(drive->medium()->highest(), e.coating);
        EXPECT_EQ(drive->medium()->FormattedCylinders(), 0);  // blank
        EXPECT_FALSE(drive->medium()->writeProtected());
        EXPECT_EQ(map.BiosUnit(e.letter), e.unit);
    }
    EXPECT_EQ(map.TypeOf('C'), DriveType::kFixed);
    EXPECT_EQ(map.Floppy('C'), nullptr);
    // Only floppy drives have a unit, so the fixed disk C: has none.
    EXPECT_EQ(map.BiosUnit('C'), kNoUnit);
    EXPECT_EQ(map.Folder('C'), home / "drive_c");
    EXPECT_TRUE(std::filesystem::is_directory(home / "drive_c"));
    // Nothing changed yet, so nothing to record.
    EXPECT_FALSE(std::filesystem::exists(home / kDriveMapFileName));
}

// The default disk names are used when files already sit there. A readable one is kept as it is,
// and an unreadable one leaves its drive empty, with a problem naming the file.
TEST(DriveMapLoadTest, TheDefaultsUseDisksThatAreThereAndNeverWriteOverThem) {
    TempFolder home;
    WriteRaw1440(home / "disk-a.dti");
    WriteText(home / "disk-b.dti", "not a disk");
    LoadedDriveMap loaded = DriveMap::Load(home.path());

    const floppy::FloppyDrive* a = loaded.map.Floppy('A');
    ASSERT_TRUE(a->HasMedium());
    // A raw 1.44 meg image reads as 80 formatted cylinders.
    EXPECT_EQ(a->medium()->FormattedCylinders(), 80);  // the disk that was there

    EXPECT_FALSE(loaded.map.Floppy('B')->HasMedium());
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].letter, 'B');
    EXPECT_NE(loaded.problems[0].message.find((home / "disk-b.dti").string()), std::string::npos)
        << loaded.problems[0].message;

    // Nothing was changed, so flushing writes to neither file and reports nothing.
    EXPECT_TRUE(loaded.map.FlushAll().empty());
    EXPECT_EQ(ReadText(home / "disk-a.dti"), std::string(k1440RawBytes, '\xf6'));
    EXPECT_EQ(ReadText(home / "disk-b.dti"), "not a disk");
}

// A run killed while it saved or held a disk leaves files beside it; the next start takes away
// those of ours that nobody holds, and nothing else.
TEST(DriveMapLoadTest, TheStartTakesAwayWhatAKilledRunLeftBesideTheDisks) {
    TempFolder home;
    TempFolder elsewhere;
    WriteRaw1440(elsewhere / "real.img");
    // disk-a.dti is a link, so its leftovers are looked for beside the file it points to, outside
    // the home.
    std::filesystem::create_symlink(elsewhere / "real.img", home / "disk-a.dti");
    WriteRaw1440(home / "disk-b.dti");
    for (const std::filesystem::path& left :
         {elsewhere / "real.img.duvo-save-Qw3rTy", elsewhere / "real.img.lock", home / "disk-b.dti.lock",
          home / "DUV4W.INI.duvo-save-a1b2c3"}) {
        WriteText(left, "");
    }
    // A name of the user's beside the disk, not one this program leaves; it must stay.
    WriteText(elsewhere / "real.img.bak", "the user's");
    floppy::MediumLock running;  // another copy of the program works on disk B
    ASSERT_EQ(running.Acquire(home / "disk-b.dti"), floppy::MediumLock::Result::kLocked);

    LoadedDriveMap loaded = DriveMap::Load(home.path());
    EXPECT_TRUE(loaded.problems.empty());
    // The save and lock leftovers beside the real image are gone, and only the user's files
    // remain.
    EXPECT_EQ(elsewhere.Names(), (std::vector<std::string>{"real.img", "real.img.bak"}));
    // disk-b.dti.lock stays because the lock above still holds it. The map file's save leftover is
    // gone, and drive_c was made for the defaults.
    EXPECT_EQ(home.Names(),
              (std::vector<std::string>{"disk-a.dti", "disk-b.dti", "disk-b.dti.lock", "drive_c"}));
}

// Section letters and Type values are read in either case, and a Disk path with no folder is taken
// from the home.
TEST(DriveMapLoadTest, ReadsTheMapAndLeavesUnreadableDisksWhereTheyAre) {
    TempFolder home;
    TempFolder elsewhere;
    WriteRaw1440(home / "work.img");
    // A thousand bytes is not read as any disk, so D: must stay empty.
    WriteText(elsewhere / "odd.img", std::string(1000, 'x'));
    const std::string ini =
        "[General]\nDosVersion=5\n"
        "[a:]\nType=floppy\nKind=1440\nDisk=work.img\nProtect=1\n"
        "[D:]\nType=Floppy\nKind=720\nDisk=" +
        (elsewhere / "odd.img").string() +
        "\n"
        "[E:]\nType=fixed\nFolder=" +
        elsewhere.path().string() + "\n";
    WriteText(home / kDriveMapFileName, ini);

    LoadedDriveMap loaded = DriveMap::Load(home.path());
    const DriveMap& map = loaded.map;
    EXPECT_EQ(map.dosVersion(), 5);
    EXPECT_EQ(map.Letters(), (std::vector<char>{'A', 'D', 'E'}));
    ASSERT_TRUE(map.Floppy('A')->HasMedium());
    EXPECT_TRUE(map.Floppy('A')->medium()->writeProtected());
    EXPECT_EQ(map.Floppy('D')->kind(), DriveKind::k720);
    // D: is the second floppy drive here but still gets unit 2, since units go by letter.
    EXPECT_EQ(map.BiosUnit('D'), 2);
    EXPECT_FALSE(map.Floppy('D')->HasMedium());
    EXPECT_EQ(map.Folder('E'), elsewhere.path());

    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].letter, 'D');
    EXPECT_NE(loaded.problems[0].message.find("odd.img"), std::string::npos) << loaded.problems[0].message;
    EXPECT_EQ(ReadText(elsewhere / "odd.img"), std::string(1000, 'x'));
    // Loading leaves the map file byte for byte as it was.
    EXPECT_EQ(DrivesIni(home), ini);
    EXPECT_FALSE(std::filesystem::exists(home / "drive_c"));  // no defaults beside a map
}

// Each case adds one bad entry to a map that already has four floppy drives: A:, B:, C: and E:.
// That entry alone is reported and left out, apart from the fixed disk at a missing folder, which
// is kept.
TEST(DriveMapLoadTest, EntriesThatMakeNoSenseAreLeftOutAndReported) {
    struct Case {
        const char* entry;
        char letter;  // the drive reported; 0: the map as a whole
    };
    const Case cases[] = {
        {"[General]\nDosVersion=99\n", 0},                    // no such DOS
        {"[D:]\nType=tape\n", 'D'},                           // no such type
        {"[D:]\nKind=1440\n", 'D'},                           // no type at all
        {"[D:]\nType=floppy\nKind=1000\n", 'D'},              // no such kind
        {"[D:]\nType=fixed\n", 'D'},                          // a fixed disk without a folder
        {"[D:]\nType=fixed\nFolder=/no/such/folder\n", 'D'},  // a folder that is not there
        {"[F:]\nType=floppy\nKind=720\n", 'F'},               // a fifth floppy drive
    };
    for (const Case& c : cases) {
        TempFolder home;
        const std::string ini = std::string(
                                    "[A:]\nType=floppy\nKind=1440\n[B:]\nType=floppy\nKind=720\n"
                                    "[C:]\nType=floppy\nKind=720\n[E:]\nType=floppy\nKind=360\n") +
                                c.entry;
        WriteText(home / kDriveMapFileName, ini);
        LoadedDriveMap loaded = DriveMap::Load(home.path());
        ASSERT_EQ(loaded.problems.size(), 1u) << c.entry;
        // Problems with [General] carry letter 0, not a drive letter.
        EXPECT_EQ(loaded.problems[0].letter, c.letter) << c.entry << loaded.problems[0].message;
        EXPECT_EQ(loaded.map.dosVersion(), kDefaultDosVersion);
        // A fixed disk at a missing folder stays mapped; the DOS layer reports it when used.
        const bool kept = c.letter == 'D' && std::string(c.entry).find("/no/such") != std::string::npos;
        EXPECT_EQ(loaded.map.TypeOf('D').has_value(), kept) << c.entry;
        EXPECT_EQ(loaded.map.Floppy('F'), nullptr);
        // The four good floppy drives always load, plus D: when its entry is kept.
        EXPECT_EQ(loaded.map.Letters().size(), 4u + (kept ? 1 : 0));
        EXPECT_EQ(DrivesIni(home), ini);
    }
}

// A folder in place of the map file cannot be read. Loading reports it under letter 0 and gives
// the defaults.
TEST(DriveMapLoadTest, AnUnreadableMapGivesTheDefaultsForThisRunAndStaysAsItIs) {
    TempFolder home;
    std::filesystem::create_directory(home / kDriveMapFileName);
    LoadedDriveMap loaded = DriveMap::Load(home.path());
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].letter, 0);
    EXPECT_EQ(loaded.map.Letters(), (std::vector<char>{'A', 'B', 'C'}));
    // The change is made for this run, but the status says it could not be recorded, and the
    // folder is left in place.
    EXPECT_EQ(loaded.map.SetWriteProtected('A', true).status, DriveMapStatus::kNotRecorded);
    EXPECT_TRUE(std::filesystem::is_directory(home / kDriveMapFileName));
}

// Root may write any file, so the check runs as nobody when it can.
TEST(DriveMapLoadDeathTest, ADiskFileTheHostWillNotLetUsWriteIsWriteProtected) {
    TempFolder home;
    WriteRaw1440(home / "disk.img");
    WriteText(home / kDriveMapFileName, "[A:]\nType=floppy\nKind=1440\nDisk=disk.img\nProtect=0\n");
    // The disk file loses its owner write bit, so only root could still write it.
    std::filesystem::permissions(home / "disk.img", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Others may enter and read the home, so the dropped user can still reach the files.
    std::filesystem::permissions(home.path(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    // The block runs in a child process, so changing user cannot touch other tests. Exit 3 means
    // the user could not be changed, 1 that the disk loaded unprotected, and 2 that unprotecting
    // it was accepted; only 0 passes.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            LoadedDriveMap loaded = DriveMap::Load(home.path());
            const floppy::Medium* medium = loaded.map.Floppy('A')->medium();
            if (!medium || !medium->writeProtected()) std::_Exit(1);
            std::_Exit(loaded.map.SetWriteProtected('A', false).ok() ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace duvo::drives
