/*
 * Tests the two settings of the [General] section, the DOS version and the disk cache. Each is
 * read at load, changed through a setter and read back at the next load. It also checks the
 * defaults in a home with no map file.
 */
#include <gtest/gtest.h>

#include "platform/drives/drive_map.h"
#include "platform/drives/drive_map_fixtures.h"

namespace duvo::drives {
namespace {

using namespace test;

TEST(DriveMapGeneralTest, DosVersionAndDiskCacheAreReadAndRecorded) {
    TempFolder home;
    WriteText(home / kDriveMapFileName, "[General]\nDosVersion=6\nDiskCache=0\n");
    {
        LoadedDriveMap loaded = DriveMap::Load(home.path());
        EXPECT_EQ(loaded.map.dosVersion(), 6);
        EXPECT_FALSE(loaded.map.diskCache());
        EXPECT_TRUE(loaded.map.SetDosVersion(5).ok());
        EXPECT_TRUE(loaded.map.SetDiskCache(true).ok());
        // 9 is not an accepted version; the refusal leaves 5 in place.
        EXPECT_EQ(loaded.map.SetDosVersion(9).status, DriveMapStatus::kFailed);
        EXPECT_EQ(loaded.map.dosVersion(), 5);
    }
    LoadedDriveMap again = DriveMap::Load(home.path());
    EXPECT_EQ(again.map.dosVersion(), 5);
    EXPECT_TRUE(again.map.diskCache());

    // The defaults: the cache is on, and a first change records it off only when it is off.
    TempFolder fresh;
    LoadedDriveMap defaults = DriveMap::Load(fresh.path());
    EXPECT_TRUE(defaults.map.diskCache());
    // This first change in a fresh home writes the whole default map as well, with DiskCache=0
    // among it.
    EXPECT_TRUE(defaults.map.SetDiskCache(false).ok());
    EXPECT_NE(DrivesIni(fresh).find("DiskCache=0"), std::string::npos);
    EXPECT_NE(DrivesIni(fresh).find("[A:]"), std::string::npos);
    EXPECT_FALSE(DriveMap::Load(fresh.path()).map.diskCache());
}

}  // namespace
}  // namespace duvo::drives
