/*
 * Checks the host bridge's start-up and exit against the fake DOS in a BridgeMachine. Start scans
 * the drives, builds the floppy drive table, allocates an arena and a track buffer from
 * conventional memory, and turns floppy caching off. Exit must give back exactly the caching each
 * drive had and free both memory blocks. The tests read the fake DOS log to check the order of
 * requests, and use allocation of the leftover conventional memory to check that nothing is still
 * held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge_machine.h"
#include "engine/host_bridge.h"
#include "platform/bios/conventional_memory.h"

namespace duvo::engine {
namespace {

using fixtures::BridgeMachine;
using floppy::DriveKind;

// Conventional memory is counted in 16-byte paragraphs, so the byte total is the segment span
// times 16.
constexpr std::uint32_t kConventionalBytes =
    (bios::ConventionalMemory::kEndSegment - bios::ConventionalMemory::kFirstSegment) * 16u;

// Only the first four removable drives in letter order are kept. The buffer is 12288 bytes unless
// a kept drive is 2.88 meg, in which case it is 21504.
TEST(StartUp, FindsAtMostFourRemovableDrivesInLetterOrderAndSizesTheTrackBuffer) {
    struct Drive {
        char letter;
        DriveKind kind;
    };
    struct Case {
        const char* what;
        std::vector<Drive> drives;
        std::vector<int> dosDrives;
        std::uint32_t trackBuffer;
    };
    // With five drives, F: is the fifth and is dropped, so no 2.88 meg drive is kept and the
    // buffer stays 12288.
    const Case cases[] = {
        {"no removable drive", {}, {}, 12288},
        {"five removable drives",
         {{'A', DriveKind::k1440},
          {'B', DriveKind::k720},
          {'D', DriveKind::k1200},
          {'E', DriveKind::k360},
          {'F', DriveKind::k2880}},
         {0, 1, 3, 4},
         12288},
        {"a 2.88 meg drive among others", {{'A', DriveKind::k1440}, {'D', DriveKind::k2880}}, {0, 3}, 21504},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BridgeMachine machine;
        for (std::size_t index = 0; index < c.drives.size(); ++index) {
            machine.AddFloppy(c.drives[index].letter, c.drives[index].kind, static_cast<std::uint8_t>(index));
        }
        ASSERT_FALSE(machine.bridge.Start().has_value());
        const FloppyDriveTable& table = machine.bridge.floppyDrives();
        ASSERT_EQ(table.count, static_cast<int>(c.dosDrives.size()));
        for (int index = 0; index < table.count; ++index) {
            EXPECT_EQ(table.entries[index].dosDrive, c.dosDrives[index]);
            EXPECT_EQ(table.entries[index].driveKind, c.drives[index].kind);
            // The BIOS unit stays 0 until ProbeUnit sets it, whatever unit the drive was added on.
            EXPECT_EQ(table.entries[index].biosUnit, 0);
        }
        EXPECT_EQ(machine.bridge.trackBufferSize(), c.trackBuffer);
        EXPECT_NE(machine.bridge.arenaSegment(), 0);
        EXPECT_NE(machine.bridge.trackBufferSegment(), 0);
        EXPECT_NE(machine.bridge.arenaSegment(), machine.bridge.trackBufferSegment());
    }
}

TEST(StartUp, AsksInItsFixedOrderAndTurnsFloppyCachingOff) {
    BridgeMachine machine;
    machine.dos.version = 6;
    machine.AddFloppy('A', DriveKind::k1440, 0, 0x00);
    machine.AddFloppy('B', DriveKind::k720, 1, 0x40);
    ASSERT_FALSE(machine.bridge.Start().has_value());
    // Version first, then the cache check and commit. Each drive gets its device parameters
    // (one-based) inside a critical section, then requests 00 to read its status and 02 and 04 to
    // turn read and write caching off. A cache reset ends the sequence.
    EXPECT_EQ(machine.dos.log,
              (std::vector<std::string>{
                  "version", "cache check", "cache commit",                                 //
                  "begin critical section", "device parameters 1", "end critical section",  //
                  "cache 0 request 00", "cache 0 request 02", "cache 0 request 04",         //
                  "begin critical section", "device parameters 2", "end critical section",  //
                  "cache 1 request 00", "cache 1 request 02", "cache 1 request 04", "cache reset"}));
    EXPECT_EQ(machine.bridge.dosMajorVersion(), 6);
    EXPECT_TRUE(machine.bridge.cacheAnswered());
    // Drive B's status before start-up is kept in its table entry so Exit can restore it.
    EXPECT_EQ(machine.bridge.floppyDrives().entries[1].savedCacheStatus, 0x40);
    // Requests 02 and 04 take drive A from 00h to C0h.
    EXPECT_EQ(machine.dos.drives[0].cacheStatus, 0xC0);
}

TEST(StartUp, ArenaFailureChangesNothingAndBufferFailureUndoesItAll) {
    struct Case {
        const char* what;
        std::uint32_t leftFree;
        const StartupFailure& failure;
        bool cacheTouched;
    };
    // The two cases differ by one 16-byte paragraph. At 5104 free bytes the arena cannot be had
    // and nothing is asked of DOS. At 5120 the arena fits, caching is turned off, then the buffer
    // allocation fails and caching must be put back.
    const Case cases[] = {
        {"no room for the arena", 5104, kNoMemoryToRun, false},
        {"room for the arena only", 5120, kNoMemoryForBuffers, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BridgeMachine machine;
        machine.AddFloppy('A', DriveKind::k1440, 0, 0x00);
        // Everything but leftFree is taken before Start runs.
        ASSERT_TRUE(machine.bios.conventionalMemory().Allocate(kConventionalBytes - c.leftFree).has_value());

        const std::optional<StartupFailure> failure = machine.bridge.Start();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->text, c.failure.text);
        EXPECT_EQ(failure->caption, "DUVODisk v4.2");
        EXPECT_EQ(failure->soundCue, 8);
        EXPECT_FALSE(machine.bridge.started());
        EXPECT_EQ(machine.dos.log.empty(), !c.cacheTouched);
        EXPECT_EQ(machine.dos.drives[0].cacheStatus, 0x00);
        // Being able to allocate leftFree again shows the failed start freed the arena as well.
        EXPECT_TRUE(machine.bios.conventionalMemory().Allocate(c.leftFree).has_value());
    }
    EXPECT_NE(kNoMemoryToRun.text, kNoMemoryForBuffers.text);
}

TEST(Exit, GivesBackExactlyTheCachingThatWasOnAndFreesTheBlocks) {
    struct Case {
        std::uint8_t saved;
        std::vector<std::string> requests;
    };
    // Bit 7 saved (read off) means request 01 is skipped, and bit 6 (write off) means 03 is
    // skipped. Only those two bits matter, so FFh behaves like C0h.
    const Case cases[] = {
        {0x00, {"cache 0 request 01", "cache 0 request 03", "cache reset"}},
        {0x40, {"cache 0 request 01", "cache reset"}},
        {0x80, {"cache 0 request 03", "cache reset"}},  // write caching only was on
        {0xC0, {"cache reset"}},
        {0xFF, {"cache reset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << int{c.saved});
        BridgeMachine machine;
        machine.AddFloppy('A', DriveKind::k1440, 0, c.saved);
        ASSERT_FALSE(machine.bridge.Start().has_value());
        machine.dos.log.clear();
        machine.bridge.Exit();
        EXPECT_EQ(machine.dos.log, c.requests);
        EXPECT_EQ(machine.dos.drives[0].cacheStatus, c.saved);
        EXPECT_FALSE(machine.bridge.started());
        // The whole of conventional memory can be allocated again, so both blocks were freed.
        EXPECT_TRUE(machine.bios.conventionalMemory().Allocate(kConventionalBytes).has_value());
    }
}

TEST(Exit, WithoutACacheNoCacheRequestIsMadeBeyondTheCheck) {
    BridgeMachine machine;
    machine.dos.cacheInstalled = false;
    machine.AddFloppy('A', DriveKind::k1440, 0);
    ASSERT_FALSE(machine.bridge.Start().has_value());
    machine.bridge.Exit();
    std::vector<std::string> cacheRequests;
    for (const std::string& line : machine.dos.log) {
        if (line.starts_with("cache")) cacheRequests.push_back(line);
    }
    // Without an answer to the check, the bridge makes no further cache request, neither at
    // start-up nor at exit.
    EXPECT_EQ(cacheRequests, std::vector<std::string>{"cache check"});
    EXPECT_FALSE(machine.bridge.cacheAnswered());
}

}  // namespace
}  // namespace duvo::engine
