/*
 * Tests how changes made through a loaded DriveMap reach its map file in a fresh temporary home
 * and come back at the next load. Each test loads the map, calls change methods that return a
 * DriveMapResult, then reads the file back or loads again. No map file exists until the first
 * change succeeds. That first change writes every drive; later changes edit only their own keys.
 * Disk images are made at test time by the fixtures, and a refused change must leave the map, the
 * disks and every file as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/drives/drive_map.h"
#include "platform/drives/drive_map_fixtures.h"
#include "platform/drives/floppy_units.h"
#include "platform/floppy/media_file.h"

namespace duvo::drives {
namespace {

using namespace test;
using floppy::Density;
using floppy::DriveKind;

// The whole file a fresh home gets when its first change protects A:. The tests compare text
// exactly, so the order of keys and the blank lines between sections matter.
constexpr const char* kDefaultsRecorded =
    "[General]\nDosVersion=7\n\n"
    "[A:]\nType=floppy\nKind=1440\nDisk=disk-a.dti\nProtect=1\n\n"
    "[B:]\nType=floppy\nKind=2880\nDisk=disk-b.dti\nProtect=0\n\n"
    "[C:]\nType=fixed\nFolder=drive_c\n";

// The first change writes the full map. Once the file exists, a change rewrites only its own key
// and keeps the lines it did not make.
TEST(DriveMapChangesTest, TheFirstChangeWritesTheWholeMapThenOneKeyAtATime) {
    TempFolder home;
    {
        // The home is empty, so this is the default map with no file behind it.
        DriveMap map = DriveMap::Load(home.path()).map;
        ASSERT_TRUE(map.SetWriteProtected('A', true).ok());
        EXPECT_TRUE(map.Floppy('A')->medium()->writeProtected());
        EXPECT_EQ(DrivesIni(home), kDefaultsRecorded);
    }
    // Puts a comment line before the recorded map, to show that the next change keeps lines the
    // program never wrote.
    WriteText(home / kDriveMapFileName, std::string("; my drives\n") + kDefaultsRecorded);
    DriveMap map = DriveMap::Load(home.path()).map;
    EXPECT_TRUE(map.Floppy('A')->medium()->writeProtected());
    ASSERT_TRUE(map.SetKind('B', DriveKind::k1440).ok());
    std::string expected = std::string("; my drives\n") + kDefaultsRecorded;
    // "Kind=2880" is nine characters; the new value is the same length, so only that key differs.
    expected.replace(expected.find("Kind=2880"), 9, "Kind=1440");
    EXPECT_EQ(DrivesIni(home), expected);
}

// Makes one change of each kind, then checks the text written and a fresh load of it.
TEST(DriveMapChangesTest, ChangesComeBackAtTheNextLoad) {
    TempFolder home;
    TempFolder elsewhere;
    // One disk outside the home and one inside, to see how each path is recorded.
    WriteRaw1440(elsewhere / "outside.img");
    std::filesystem::create_directory(home / "mine");
    WriteRaw1440(home / "mine" / "inside.ima");
    {
        DriveMap map = DriveMap::Load(home.path()).map;
        // D: comes after A: and B:, so it becomes the third floppy drive and gets unit 2.
        ASSERT_TRUE(map.AddFloppy('D', DriveKind::k720).ok());
        ASSERT_TRUE(map.Insert('D', elsewhere / "outside.img").ok());
        // A relative name is taken from the home folder.
        ASSERT_TRUE(map.Insert('A', "mine/inside.ima").ok());
        ASSERT_TRUE(map.SetWriteProtected('A', true).ok());
        // B: is left with no disk, and it must still load that way.
        ASSERT_TRUE(map.Eject('B').ok());
        ASSERT_TRUE(map.MapFolder('E', elsewhere.path()).ok());
        ASSERT_TRUE(map.MapFolder('F', home / "mine").ok());
        // Removing C: drops its whole section, as the search for "[C:]" below shows.
        ASSERT_TRUE(map.Remove('C').ok());
    }
    const std::string ini = DrivesIni(home);
    EXPECT_NE(ini.find("Disk=mine/inside.ima\n"), std::string::npos) << ini;  // inside home: relative
    // A disk outside the home is recorded by its full path.
    EXPECT_NE(ini.find("Disk=" + (elsewhere / "outside.img").string() + "\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Folder=mine\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("[C:]"), std::string::npos) << ini;

    LoadedDriveMap loaded = DriveMap::Load(home.path());
    const DriveMap& map = loaded.map;
    EXPECT_TRUE(loaded.problems.empty());
    // Letters come back in letter order, whatever order the drives were added.
    EXPECT_EQ(map.Letters(), (std::vector<char>{'A', 'B', 'D', 'E', 'F'}));
    EXPECT_EQ(map.Floppy('A')->mediumFile(), home / "mine" / "inside.ima");
    EXPECT_TRUE(map.Floppy('A')->medium()->writeProtected());
    EXPECT_FALSE(map.Floppy('B')->HasMedium());
    EXPECT_EQ(map.Floppy('D')->kind(), DriveKind::k720);
    EXPECT_EQ(map.Floppy('D')->mediumFile(), elsewhere / "outside.img");
    EXPECT_FALSE(map.Floppy('D')->medium()->writeProtected());
    EXPECT_EQ(map.BiosUnit('D'), 2);
    EXPECT_EQ(map.Folder('E'), elsewhere.path());
    EXPECT_EQ(map.Folder('F'), home / "mine");
    // The disk that left A: was saved where it was; nothing else was made.
    EXPECT_TRUE(std::filesystem::exists(home / "disk-a.dti"));
}

// Each case tries one change the map must refuse. The message must name the cause, and the
// defaults must stay as they were.
TEST(DriveMapChangesTest, RefusedChangesChangeNothing) {
    TempFolder home;
    WriteRaw1440(home / "good.img");
    // Five bytes is no floppy image, so inserting this file has to fail.
    WriteText(home / "bad.img", "short");
    // A file of the user's at the name a new disk would take; it must never be written over.
    WriteText(home / "taken.dti", "x");
    struct Case {
        const char* what;
        // The lambdas capture nothing, so each one converts to this plain function pointer.
        DriveMapResult (*change)(DriveMap&, const TempFolder&);
        const char* said;  // part of the message
    };
    const Case cases[] = {
        {"insert into no drive", [](DriveMap& m, const TempFolder&) { return m.Insert('Q', "good.img"); },
         "no drive Q:"},
        {"insert into a fixed disk", [](DriveMap& m, const TempFolder&) { return m.Insert('C', "good.img"); },
         "not a floppy"},
        {"insert what is not a disk", [](DriveMap& m, const TempFolder&) { return m.Insert('A', "bad.img"); },
         "bad.img"},
        {"insert a missing file", [](DriveMap& m, const TempFolder&) { return m.Insert('A', "none.img"); },
         "none.img"},
        {"insert the disk of another drive",
         [](DriveMap& m, const TempFolder&) { return m.Insert('A', "disk-b.dti"); }, "in B:"},
        {"new disk over a file",
         [](DriveMap& m, const TempFolder&) { return m.CreateDisk('A', "taken.dti"); }, "exists already"},
        {"new blank raw image", [](DriveMap& m, const TempFolder&) { return m.CreateDisk('A', "new.img"); },
         "new.dti"},
        {"new disk the drive cannot record",
         [](DriveMap& m, const TempFolder&) { return m.CreateDisk('A', "new.dti", Density::Extra); },
         "extra-high-density"},
        {"eject an empty drive",
         [](DriveMap& m, const TempFolder&) {
             (void)m.Eject('B');
             // The first eject succeeds and is ignored; only the second, on an empty drive, must
             // fail.
             return m.Eject('B');
         },
         "no disk"},
        {"add at a letter in use",
         [](DriveMap& m, const TempFolder&) { return m.AddFloppy('C', DriveKind::k720); }, "remove it first"},
        {"map a floppy drive to a folder",
         [](DriveMap& m, const TempFolder& h) { return m.MapFolder('A', h.path()); }, "remove it first"},
        {"map to what is not a folder",
         [](DriveMap& m, const TempFolder&) { return m.MapFolder('D', "good.img"); },
         "not an existing folder"},
        {"remove no drive", [](DriveMap& m, const TempFolder&) { return m.Remove('Q'); }, "no drive Q:"},
        {"move a disk that is not raw",
         [](DriveMap& m, const TempFolder&) { return m.MoveToTrackImage('A'); }, "not kept in a raw image"},
    };
    for (const Case& c : cases) {
        // Some cases make a change that succeeds first, such as the first eject of B:. Deleting
        // the map file makes every case start again from the defaults.
        std::filesystem::remove(home / kDriveMapFileName);
        DriveMap map = DriveMap::Load(home.path()).map;
        DriveMapResult result = c.change(map, home);
        EXPECT_EQ(result.status, DriveMapStatus::kFailed) << c.what;
        EXPECT_NE(result.message.find(c.said), std::string::npos) << c.what << ": " << result.message;
        // A: still holds its default disk, so no refused change swapped it.
        EXPECT_EQ(map.Floppy('A')->mediumFile(), home / "disk-a.dti") << c.what;
        EXPECT_EQ(map.Letters(), (std::vector<char>{'A', 'B', 'C'})) << c.what;
        // Neither a raw nor a track image was made by the refused CreateDisk cases.
        EXPECT_FALSE(std::filesystem::exists(home / "new.dti")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(home / "new.img")) << c.what;
        EXPECT_EQ(ReadText(home / "taken.dti"), "x") << c.what;
    }
}

// A new disk is unformatted. Its density is the one asked for, or, when none is given, the highest
// the drive can record.
TEST(DriveMapChangesTest, ANewDiskIsBlankAndOfTheDensityAsked) {
    TempFolder home;
    DriveMap map = DriveMap::Load(home.path()).map;
    // B: is a 2880 drive, so with no density given its new disk comes back Extra.
    ASSERT_TRUE(map.CreateDisk('B', "new-b.dti").ok());
    ASSERT_TRUE(map.CreateDisk('A', home / "new-a.dti", Density::Double).ok());

    LoadedDriveMap again = DriveMap::Load(home.path());
    EXPECT_TRUE(again.problems.empty());
    for (auto [letter, coating] : {std::pair{'A', Density::Double}, std::pair{'B', Density::Extra}}) {
        const floppy::Medium* medium = again.map.Floppy(letter)->medium();
        ASSERT_NE(medium, nullptr);
        EXPECT_EQ(medium->highest(), coating) << letter;
        // Zero formatted cylinders means the disk is blank.
        EXPECT_EQ(medium->FormattedCylinders(), 0) << letter;
    }
    EXPECT_EQ(again.map.Floppy('B')->mediumFile(), home / "new-b.dti");
}

// A disk image opened from a file manager is in A: for that run; DRIVES.INI goes on naming A:'s own
// disk, until the user changes A:'s disk again.
TEST(DriveMapChangesTest, ADiskForThisRunIsNotRecorded) {
    TempFolder home;
    TempFolder elsewhere;
    WriteRaw1440(elsewhere / "opened.img");
    WriteRaw1440(elsewhere / "chosen.img");
    {
        DriveMap map = DriveMap::Load(home.path()).map;
        // The map file is still not written, since only a recorded change makes it.
        ASSERT_TRUE(map.InsertForThisRun('A', elsewhere / "opened.img").ok());
        EXPECT_EQ(map.Floppy('A')->mediumFile(), elsewhere / "opened.img");
        EXPECT_FALSE(std::filesystem::exists(home / kDriveMapFileName));
        // The protect flag goes to the disk now in A:. A:'s own disk stays recorded as
        // unprotected, which is why the expected text has Protect=0.
        ASSERT_TRUE(map.SetWriteProtected('A', true).ok());
        EXPECT_TRUE(map.Floppy('A')->medium()->writeProtected());
        std::string expected = kDefaultsRecorded;
        expected.replace(expected.find("Protect=1"), 9, "Protect=0");
        EXPECT_EQ(DrivesIni(home), expected);
        // The same disk cannot be in two drives, for this run or not.
        EXPECT_FALSE(map.InsertForThisRun('B', elsewhere / "opened.img").ok());
        // chosen.img is in no drive; this fails because C: is a fixed disk.
        EXPECT_FALSE(map.InsertForThisRun('C', elsewhere / "chosen.img").ok());
    }
    {
        DriveMap map = DriveMap::Load(home.path()).map;
        // A fresh load gives A: its recorded disk back, not the one opened for the last run.
        EXPECT_EQ(map.Floppy('A')->mediumFile(), home / "disk-a.dti");
        ASSERT_TRUE(map.InsertForThisRun('A', elsewhere / "opened.img").ok());
        // An ordinary Insert after a disk for this run is recorded as usual.
        ASSERT_TRUE(map.Insert('A', elsewhere / "chosen.img").ok());
    }
    EXPECT_NE(DrivesIni(home).find("Disk=" + (elsewhere / "chosen.img").string()), std::string::npos);
}

TEST(DriveMapChangesTest, EjectingSavesTheDiskFirst) {
    TempFolder home;
    WriteRaw1440(home / "work.img");
    DriveMap map = DriveMap::Load(home.path()).map;
    ASSERT_TRUE(map.Insert('A', "work.img").ok());
    floppy::FloppyDrive* drive = map.Floppy('A');
    // Changes the disk in memory. MarkWritten flags it, so ejecting writes it back.
    drive->medium()->At(0, 0).sectors[0].data[0] = 0x55;
    drive->MarkWritten();
    ASSERT_TRUE(map.Eject('A').ok());
    // The first byte of the raw image now holds the byte written to cylinder 0, head 0, first
    // sector.
    EXPECT_EQ(ReadText(home / "work.img")[0], 0x55);
    // The drive object outlives the eject, so the pointer taken earlier is still valid.
    EXPECT_FALSE(drive->HasMedium());
}

TEST(DriveMapChangesTest, ADiskThatOutgrowsItsRawImageMovesToATrackImageWhenAsked) {
    TempFolder home;
    WriteRaw1440(home / "work.img");
    DriveMap map = DriveMap::Load(home.path()).map;
    ASSERT_TRUE(map.Insert('A', "work.img").ok());
    floppy::FloppyDrive* drive = map.Floppy('A');
    drive->medium()->At(0, 0).sectors[0].id.c = 9;  // an ID no raw image can keep
    drive->MarkWritten();

    DriveMapResult ejected = map.Eject('A');
    // The eject is refused, and the disk stays in so the change is not lost.
    EXPECT_EQ(ejected.status, DriveMapStatus::kKindCannotHold) << ejected.message;
    EXPECT_TRUE(drive->HasMedium());
    // FlushAll reports the same trouble, once for the one drive that has it.
    std::vector<DriveProblem> problems = map.FlushAll();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].letter, 'A');
    EXPECT_EQ(problems[0].status, DriveMapStatus::kKindCannotHold);

    // A file at the name MoveToTrackImage would use; the move must fail and leave it as it is.
    WriteText(home / "work.dti", "someone else's");
    EXPECT_EQ(map.MoveToTrackImage('A').status, DriveMapStatus::kFailed);
    EXPECT_EQ(ReadText(home / "work.dti"), "someone else's");
    std::filesystem::remove(home / "work.dti");

    // With that name free, the disk goes to the image name with ".dti" in place of ".img", and the
    // map records it.
    ASSERT_TRUE(map.MoveToTrackImage('A').ok());
    EXPECT_EQ(drive->mediumFile(), home / "work.dti");
    EXPECT_NE(DrivesIni(home).find("Disk=work.dti\n"), std::string::npos);
    EXPECT_EQ(ReadText(home / "work.img"), std::string(k1440RawBytes, '\xf6'));  // as it last held the disk
    // The track image has taken the change, so nothing is left to save.
    EXPECT_TRUE(map.FlushAll().empty());

    DriveMap again = DriveMap::Load(home.path()).map;
    // The odd ID survives a reload, which the raw image could not have kept.
    EXPECT_EQ(again.Floppy('A')->medium()->At(0, 0).sectors[0].id.c, 9);
}

// Floppy units follow letter order: A: has 0, B: has 1, and added drives take 2 and 3. No more
// than four floppy drives are allowed.
TEST(DriveMapChangesTest, FloppyDrivesGetUnitsByTheirLetters) {
    TempFolder home;
    DriveMap map = DriveMap::Load(home.path()).map;
    ASSERT_TRUE(map.AddFloppy('E', DriveKind::k360).ok());
    ASSERT_TRUE(map.AddFloppy('D', DriveKind::k1200).ok());
    EXPECT_EQ(map.BiosUnit('D'), 2);
    EXPECT_EQ(map.BiosUnit('E'), 3);
    // FloppyAtUnit goes the other way, from a unit to its drive.
    EXPECT_EQ(map.FloppyAtUnit(3), map.Floppy('E'));

    DriveMapResult fifth = map.AddFloppy('F', DriveKind::k720);
    EXPECT_EQ(fifth.status, DriveMapStatus::kFailed);
    EXPECT_NE(fifth.message.find("at most four floppy drives"), std::string::npos) << fifth.message;

    // Unit 0 belongs to A: alone, so a free unit 0 does not make room for F:.
    ASSERT_TRUE(map.Remove('A').ok());
    EXPECT_FALSE(map.AddFloppy('F', DriveKind::k720).ok());
    EXPECT_EQ(map.FloppyAtUnit(0), nullptr);
    EXPECT_EQ(map.BiosUnit('B'), 1);
    ASSERT_TRUE(map.AddFloppy('A', DriveKind::k720).ok());
    // With A: back, unit 0 is taken again.
    EXPECT_EQ(map.BiosUnit('A'), 0);
    // C: (a fixed disk) coming before D: and E: would take a unit from them if it became a floppy drive.
    ASSERT_TRUE(map.Remove('C').ok());
    EXPECT_FALSE(map.AddFloppy('C', DriveKind::k720).ok());
}

// A letter that is already a fixed disk can be pointed at another folder without removing it
// first, unlike a floppy letter.
TEST(DriveMapChangesTest, AFixedDiskCanBeMappedAnew) {
    TempFolder home;
    TempFolder elsewhere;
    DriveMap map = DriveMap::Load(home.path()).map;
    ASSERT_TRUE(map.MapFolder('C', elsewhere.path()).ok());
    EXPECT_EQ(map.Folder('C'), elsewhere.path());
    EXPECT_NE(DrivesIni(home).find("[C:]\nType=fixed\nFolder=" + elsewhere.path().string() + "\n"),
              std::string::npos);
}

// Save as: the disk goes to a new file of the kind its name gives and stays there; the file it came
// from keeps what it last held, and no file is ever replaced.
TEST(DriveMapChangesTest, SaveAsPutsTheDiskInANewFileOfTheKindItsNameGives) {
    TempFolder home;
    WriteRaw1440(home / "work.img");
    DriveMap map = DriveMap::Load(home.path()).map;
    ASSERT_TRUE(map.Insert('A', "work.img").ok());
    floppy::FloppyDrive* drive = map.Floppy('A');
    drive->medium()->At(0, 0).sectors[0].data[0] = 0x55;
    drive->MarkWritten();

    // The ".imd" name picks the format, whose file begins "IMD ". The drive then works from the
    // new file, with nothing left to save.
    ASSERT_TRUE(map.SaveAs('A', "travel.imd").ok());
    EXPECT_EQ(drive->mediumFile(), home / "travel.imd");
    EXPECT_FALSE(drive->dirty());
    EXPECT_EQ(ReadText(home / "travel.imd").rfind("IMD ", 0), 0u);
    EXPECT_NE(DrivesIni(home).find("Disk=travel.imd\n"), std::string::npos);
    // The raw image still has its old contents; the changed byte went only to the new file.
    EXPECT_EQ(ReadText(home / "work.img"), std::string(k1440RawBytes, '\xf6'));

    // A name in use is refused, whoever's file it is: the disk in the drive stays where it is.
    for (const char* taken : {"work.img", "travel.imd"}) {
        DriveMapResult refused = map.SaveAs('A', taken);
        EXPECT_EQ(refused.status, DriveMapStatus::kFailed) << taken;
        EXPECT_NE(refused.message.find("exists already"), std::string::npos) << refused.message;
    }
    EXPECT_EQ(drive->mediumFile(), home / "travel.imd");

    // A raw image cannot keep an ID of another cylinder: refused, naming the track image that can.
    drive->medium()->At(0, 0).sectors[0].id.c = 9;
    drive->MarkWritten();
    // Cylinder 0 now carries an ID for cylinder 9. The refusal names plain.dti, a track image that
    // could keep it, and plain.img is not made.
    DriveMapResult raw = map.SaveAs('A', "plain.img");
    EXPECT_EQ(raw.status, DriveMapStatus::kFailed);
    EXPECT_NE(raw.message.find((home / "plain.dti").string()), std::string::npos) << raw.message;
    EXPECT_FALSE(std::filesystem::exists(home / "plain.img"));
    EXPECT_EQ(drive->mediumFile(), home / "travel.imd");

    // A ".dti" name can keep the ID, as the reload shows.
    ASSERT_TRUE(map.SaveAs('A', "kept.dti").ok());
    DriveMap again = DriveMap::Load(home.path()).map;
    EXPECT_EQ(again.Floppy('A')->medium()->At(0, 0).sectors[0].id.c, 9);

    // C: is a fixed disk, so it has no disk to save.
    EXPECT_EQ(map.SaveAs('C', "c.imd").status, DriveMapStatus::kFailed);
    ASSERT_TRUE(map.Eject('A').ok());
    EXPECT_NE(map.SaveAs('A', "none.imd").message.find("no disk"), std::string::npos);
}

}  // namespace
}  // namespace duvo::drives
