/*
 * Tests MapDevice, which binds a floppy letter to a real host drive, and what loading does when
 * that drive cannot be opened. A refused path leaves the disk in the drive, the map file and the
 * disk files as they were. A drive whose device fails at load stays in the map, empty. Its medium
 * cannot be changed by hand until it is removed, while its kind can still change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/drives/drive_map.h"
#include "platform/drives/drive_map_fixtures.h"

namespace duvo::drives {
namespace {

using namespace test;

TEST(DriveMapDevicesTest, APathThatFailsTheChecksChangesNothing) {
    TempFolder home;
    WriteRaw1440(home / "disk.img");
    DriveMap map = DriveMap::Load(home.path()).map;
    ASSERT_TRUE(map.Insert('A', home / "disk.img").ok());
    const std::string before = DrivesIni(home);
    // A regular file, a character device and a missing path; each is refused with its own message.
    const struct {
        std::filesystem::path device;
        const char* refusal;
    } cases[] = {
        {home / "disk.img", "is a file, not a floppy drive"},
        {"/dev/null", "a floppy drive is a block device"},
        {home / "nothing", "does not exist"},
    };
    for (const auto& c : cases) {
        const DriveMapResult result = map.MapDevice('A', c.device);
        EXPECT_EQ(result.status, DriveMapStatus::kFailed) << c.device;
        EXPECT_NE(result.message.find(c.refusal), std::string::npos) << result.message;
    }
    EXPECT_EQ(map.Floppy('A')->mediumFile(), home / "disk.img") << "the disk stays in";
    // No device is recorded for A: after any refusal.
    EXPECT_TRUE(map.Device('A').empty());
    EXPECT_EQ(DrivesIni(home), before);
    EXPECT_EQ(ReadText(home / "disk.img"), std::string(k1440RawBytes, '\xf6'));
    // A fixed disk cannot take a device at all.
    EXPECT_NE(map.MapDevice('C', "/dev/fd0").message.find("is a fixed disk"), std::string::npos);
}

// A real drive that cannot be opened at this start stays in the map, empty, and says why.
TEST(DriveMapDevicesTest, ARealDriveThatCannotBeOpenedStaysEmpty) {
    TempFolder home;
    WriteRaw1440(home / "not-a-drive.img");
    // The map names a regular file as A:'s device, so loading it must fail.
    WriteText(home / kDriveMapFileName,
              "[A:]\nType=floppy\nKind=720\nDevice=" + (home / "not-a-drive.img").string() + "\n");
    LoadedDriveMap loaded = DriveMap::Load(home.path());
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].letter, 'A');
    EXPECT_NE(loaded.problems[0].message.find("is a file, not a floppy drive"), std::string::npos);
    DriveMap& map = loaded.map;
    ASSERT_NE(map.Floppy('A'), nullptr);
    // No host drive is open, yet the drive keeps its unit and its recorded device.
    EXPECT_EQ(map.Floppy('A')->host(), nullptr);
    EXPECT_FALSE(map.Floppy('A')->HasMedium());
    EXPECT_EQ(map.Device('A'), home / "not-a-drive.img");
    EXPECT_EQ(map.BiosUnit('A'), 0);

    // Its disks go in and out by hand; its kind can change, and it can be removed.
    for (const DriveMapResult& refused :
         {map.Insert('A', home / "not-a-drive.img"), map.CreateDisk('A', home / "new.dti"), map.Eject('A'),
          map.SetWriteProtected('A', true), map.AddDefect('A', {1, 0, 0})}) {
        // Each of these changes the medium; all are refused while the letter is bound to a device,
        // even one that is not open.
        EXPECT_EQ(refused.status, DriveMapStatus::kFailed);
        EXPECT_NE(refused.message.find("is the real drive"), std::string::npos) << refused.message;
    }
    EXPECT_FALSE(std::filesystem::exists(home / "new.dti"));
    // Changing the kind is allowed, and the map is rewritten with the Device key kept.
    ASSERT_TRUE(map.SetKind('A', floppy::DriveKind::k1440).ok());
    EXPECT_NE(DrivesIni(home).find("Device=" + (home / "not-a-drive.img").string()), std::string::npos)
        << "the drive keeps its device for the next start";
    ASSERT_TRUE(map.Remove('A').ok());
    // Removing the drive drops its Device key, and the file it named is left unread and unwritten.
    EXPECT_EQ(DrivesIni(home).find("Device="), std::string::npos);
    EXPECT_EQ(ReadText(home / "not-a-drive.img"), std::string(k1440RawBytes, '\xf6'));
}

}  // namespace
}  // namespace duvo::drives
