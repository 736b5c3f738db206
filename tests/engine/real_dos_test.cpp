/*
 * Runs the host bridge against the real DOS layer and BIOS instead of the fakes, building a drive
 * map in a temporary folder with one extra drive added. Two combinations of disk cache and DOS
 * version are tried. For each, the test checks the drive table start-up builds, what probing fills
 * in, volume locking that depends on the DOS version, and that each drive's caching comes back as
 * it was before start-up.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/host_bridge.h"
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/drives/drive_map.h"
#include "support/temp_folder.h"

namespace duvo::engine {
namespace {

// The default drives (A: 1.44 meg, B: 2.88 meg, C: a folder) and D:, a 720 k drive on unit 2, under
// the DOS layer itself.
struct RealDosMachine {
    test::TempFolder home;
    // The map is loaded from the temporary folder, so each machine starts from the default drives.
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(home.path());
    drives::DriveMap& map = loaded.map;
    std::optional<bios::Bios> bios;
    std::optional<dos::Dos> dos;
    std::optional<HostBridge> bridge;

    // D: and its disk are added to the map before the BIOS is built from the map's units 0 to 3,
    // so the BIOS sees D: as unit 2.
    RealDosMachine(bool diskCache, int version) {
        map.AddFloppy('D', floppy::DriveKind::k720);
        map.CreateDisk('D', "disk-d.dti");
        map.SetDiskCache(diskCache);
        map.SetDosVersion(version);
        bios.emplace(bios::DisketteServices::Drives{map.FloppyAtUnit(0), map.FloppyAtUnit(1),
                                                    map.FloppyAtUnit(2), map.FloppyAtUnit(3)});
        dos.emplace(*bios, map);
        dos->Install();
        // The bridge learns drive types through this callback; anything the DOS layer does not
        // report as removable counts as no drive, which is how C: is left out.
        bridge.emplace(*bios, [this](int drive) {
            return dos->DriveTypeOf(drive) == dos::DosDriveType::kRemovable ? DriveType::kRemovable
                                                                            : DriveType::kNone;
        });
    }
};

TEST(RealDos, StartUpProbeLockAndExitThroughTheDosLayer) {
    struct Case {
        bool diskCache;
        int version;
    };
    for (const Case c : {Case{true, 7}, Case{false, 6}}) {
        SCOPED_TRACE(testing::Message() << "cache " << c.diskCache << " DOS " << c.version);
        RealDosMachine machine(c.diskCache, c.version);
        dos::Dos& dos = *machine.dos;
        HostBridge& bridge = *machine.bridge;
        // B: with read caching off only, D: with write caching off only: each must come back as it was.
        dos.CacheStatus(1, 0x02);
        dos.CacheStatus(3, 0x04);
        const std::optional<std::uint8_t> before[] = {dos.CacheStatus(0, 0), dos.CacheStatus(1, 0),
                                                      dos.CacheStatus(3, 0)};

        ASSERT_FALSE(bridge.Start().has_value());
        EXPECT_EQ(bridge.dosMajorVersion(), c.version);
        EXPECT_EQ(bridge.cacheAnswered(), c.diskCache);
        const FloppyDriveTable& table = bridge.floppyDrives();
        // A:, B: and D: are removable, which gives three entries with DOS drives 0, 1 and 3.
        ASSERT_EQ(table.count, 3);
        const int dosDrives[] = {0, 1, 3};
        const floppy::DriveKind kinds[] = {floppy::DriveKind::k1440, floppy::DriveKind::k2880,
                                           floppy::DriveKind::k720};
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(table.entries[index].dosDrive, dosDrives[index]);
            EXPECT_EQ(table.entries[index].driveKind, kinds[index]);
            // Only when a cache is present are both caching bits set after start-up.
            if (c.diskCache) {
                EXPECT_EQ(dos.CacheStatus(dosDrives[index], 0), 0xC0);
            }
        }
        // B: is a 2.88 meg drive, so the large buffer is chosen.
        EXPECT_EQ(bridge.trackBufferSize(), HostBridge::kLargeTrackBufferSize);

        // Probing is what assigns each entry its BIOS unit.
        for (int index = 0; index < 3; ++index) bridge.ProbeUnit(index, {});
        EXPECT_EQ(table.entries[0].biosUnit, 0);
        EXPECT_EQ(table.entries[1].biosUnit, 1);
        EXPECT_EQ(table.entries[2].biosUnit, 2);

        // Volume locking came with DOS 7.
        bridge.LockDrive(2);
        EXPECT_EQ(dos.IsLocked(2), c.version >= 7);
        bridge.UnlockDrive(2);
        EXPECT_FALSE(dos.IsLocked(2));

        bridge.Exit();
        // With the cache off, CacheStatus answers the same before and after, so these comparisons
        // hold in both cases.
        EXPECT_EQ(dos.CacheStatus(0, 0), before[0]);
        EXPECT_EQ(dos.CacheStatus(1, 0), before[1]);
        EXPECT_EQ(dos.CacheStatus(3, 0), before[2]);
    }
}

}  // namespace
}  // namespace duvo::engine
