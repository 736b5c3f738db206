/*
 * Tests HostBridge services on a BridgeMachine that has formatted 1.44 meg drives on units 0 and
 * 2, known to DOS as A: and D:. CallEngineDisk takes its request from the real-mode call frame,
 * runs the engine BIOS call chosen by kind, and hands back the status. The spy counts the reads
 * that reach the BIOS and records the size code each one saw. Other tests cover DOS drive reset,
 * refreshing DOS's view of a drive with its events, unit probing followed by lock and unlock, and
 * clearing the track buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bios_spy.h"
#include "engine/bridge_machine.h"
#include "engine/host_bridge.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_machine.h"
#include "platform/bios/diskette_status.h"

namespace duvo::engine {
namespace {

using fixtures::BiosSpy;
using fixtures::BridgeMachine;
using floppy::DriveKind;
using Frame = RealModeCallFrame;

// A: a 1.44 meg drive with a formatted disk on unit 0; D: another on unit 2. Started.
struct ServicesMachine : BridgeMachine {
    // Letters are added before Start, and the log is cleared afterwards so each test sees only its
    // own requests.
    ServicesMachine() : BridgeMachine(Drives()) {
        AddFloppy('A', DriveKind::k1440, 0);
        AddFloppy('D', DriveKind::k1440, 2);
        bridge.Start();
        dos.log.clear();
    }
    static std::array<std::unique_ptr<floppy::FloppyDrive>, 4> Drives() {
        std::array<std::unique_ptr<floppy::FloppyDrive>, 4> drives;
        for (int unit : {0, 2}) {
            drives[unit] = std::make_unique<floppy::FloppyDrive>(DriveKind::k1440);
            // Each drive holds a high-density disk formatted with 18 sectors per track.
            drives[unit]->Insert(bios::fixtures::FormattedDisk(floppy::Density::High, 18));
        }
        return drives;
    }
    // A request for the whole of track 0, head 0 on unit 0 into the TrackBuffer.
    void SetTrackRead(std::uint8_t sector = 1) {
        bios::Registers registers = bridge.frame().registers();
        // AH 02 is a read. AL 0x12 is 18 sectors, one full 1.44 meg track.
        registers.ax = 0x0212;
        // CH is cylinder 0 and CL the first sector. DX 0 selects head 0 on unit 0.
        registers.cx = sector;
        registers.dx = 0x0000;
        registers.bx = 0;
        bridge.frame().setRegisters(registers);
    }
};

TEST(CallEngineDisk, StartsWithUpperHalvesAndCarryClearedAndReportsTheStatus) {
    ServicesMachine machine;
    Frame& frame = machine.bridge.frame();
    // Sets the upper word of every dword slot below the flags to 0xFFFF, and sets carry, so the
    // test can see the call clear them.
    for (int offset = 0; offset < Frame::kFlags; offset += 4) frame.SetDword(offset, 0xFFFF0000u);
    frame.SetWord(Frame::kFlags, 0x0001);
    machine.SetTrackRead();
    // The block copy gets 18 sectors per track and is pushed to the engine before the call, so the
    // end-of-track patch matches the track.
    machine.bridge.block().Set(BlockField::kSectorsPerTrack, 18);
    machine.bridge.PushBlock();

    EXPECT_EQ(machine.bridge.CallEngineDisk(EngineDiskKind::kCall), kEngineOk);
    for (int offset :
         {Frame::kEdi, Frame::kEsi, Frame::kEbp, Frame::kEbx, Frame::kEdx, Frame::kEcx, Frame::kEax}) {
        EXPECT_EQ(frame.Word(offset + 2), 0) << offset;
    }
    EXPECT_FALSE(frame.registers().carry());
    const std::vector<std::uint8_t> buffer = machine.TrackBufferBytes(18 * 512);
    // Sector 18 lands at 17 × 512. Byte 2 of its data is expected to hold its record number, 18.
    EXPECT_EQ(buffer[17 * 512 + 2], 18);  // the last sector's record
}

TEST(CallEngineDisk, KindChoosesTheEngineCallAndTheStatusReachesTheCaller) {
    struct Case {
        EngineDiskKind kind;
        std::size_t attempts;
        std::uint8_t sizeCodeSeen;
    };
    // kRetry reads three times. kSized passes SI as the size code (3 here), while the other kinds
    // leave the table's 2.
    const Case cases[] = {
        {EngineDiskKind::kCall, 1, 2},
        {EngineDiskKind::kRetry, 3, 2},
        {EngineDiskKind::kSized, 1, 3},
        {static_cast<EngineDiskKind>(7), 1, 2},  // a kind out of range runs BiosCall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ServicesMachine machine;
        BiosSpy spy(machine.bios);
        // Sector 30 lies past an 18-sector track, so every attempt ends in sector not found.
        machine.SetTrackRead(30);
        bios::Registers registers = machine.bridge.frame().registers();
        // SI 3 matters only to the sized call.
        registers.si = 3;
        machine.bridge.frame().setRegisters(registers);

        // The status is both returned and kept as the engine status.
        EXPECT_EQ(machine.bridge.CallEngineDisk(c.kind), bios::kStatusSectorNotFound);
        EXPECT_EQ(machine.bridge.engineStatus(), bios::kStatusSectorNotFound);
        std::size_t reads = 0;
        for (const fixtures::SeenRequest& seen : spy.seen) {
            if (seen.registers.ah() != bios::kFunctionRead) continue;
            ++reads;
            EXPECT_EQ(seen.table.sizeCode, c.sizeCodeSeen);
            EXPECT_EQ(seen.registers.es, machine.bridge.trackBufferSegment());
        }
        EXPECT_EQ(reads, c.attempts);
    }
}

TEST(DriveServices, NoDiskAndWriteProtectionReachTheCallerUnchanged) {
    ServicesMachine machine;
    machine.Drive(0)->medium()->setWriteProtected(true);
    machine.SetTrackRead();
    Frame& frame = machine.bridge.frame();
    // AX 0x0312 turns the request into an 18-sector write, which the protected disk refuses.
    frame.SetWord(Frame::kEax, 0x0312);
    EXPECT_EQ(machine.bridge.CallEngineDisk(EngineDiskKind::kRetry), kEngineWriteProtected);
    machine.Drive(0)->Eject();
    // Ejected disk: the drive is now empty, and the call must report not ready.
    machine.SetTrackRead();
    EXPECT_EQ(machine.bridge.CallEngineDisk(EngineDiskKind::kCall), kEngineNotReady);
}

TEST(DriveServices, RefreshDosViewResetsAsksDosAndLeavesTheFreeSpaceInTheFrame) {
    ServicesMachine machine;
    // D: is probed first, so the bridge knows it is on BIOS unit 2 before the refresh.
    machine.bridge.ProbeUnit(1, {});
    BiosSpy spy(machine.bios);
    machine.dos.log.clear();
    // D: is DOS drive 4. It is reset through DOS twice, around queries for allocation data and the
    // drive parameter block, with events 14 to 16 between the steps. Only one BIOS reset, for unit
    // 2, reaches the spy.
    machine.bridge.RefreshDosView(1, machine.EventsToLog());
    EXPECT_EQ(machine.dos.log,
              (std::vector<std::string>{"reset drive 4 flags 1", "event 14", "allocation information 4",
                                        "drive parameter block 4", "reset drive 4 flags 1", "event 15",
                                        "free space 4", "event 16"}));
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.Last().registers.ah(), bios::kFunctionReset);
    EXPECT_EQ(spy.Last().registers.dl(), 2);
    const bios::Registers space = machine.bridge.frame().registers();
    // The free space answer left in the frame, as the fake DOS gives it: AX 1, BX 2000, CX 512, DX
    // 2847.
    EXPECT_EQ(space.ax, 1);
    EXPECT_EQ(space.bx, 2000);
    EXPECT_EQ(space.cx, 512);
    EXPECT_EQ(space.dx, 2847);
}

// Only DOS version 7 or later gets a reset request. B: was never added, and a negative drive index
// must not make LockDrive issue anything.
TEST(DriveServices, DosResetOnlyFromDosSevenAndNothingForADriveNotInTheTable) {
    for (std::uint8_t version : {6, 7}) {
        SCOPED_TRACE(version);
        BridgeMachine machine;
        machine.dos.version = version;
        machine.AddFloppy('A', DriveKind::k1440, 0);
        machine.bridge.Start();
        machine.dos.log.clear();
        // Index 0 is A:, which appears in the log as DOS drive 1.
        machine.bridge.ResetDosDrive(0);
        machine.bridge.ResetDosDrive(1);
        machine.bridge.LockDrive(-1);
        EXPECT_EQ(machine.dos.log, version < 7 ? std::vector<std::string>{}
                                               : std::vector<std::string>{"reset drive 1 flags 1"});
    }
}

TEST(DriveServices, UnitProbeStoresTheUnitAndLockUsesIt) {
    ServicesMachine machine;
    // Probing index 1 (D:) stores BIOS unit 2 in the floppy table and ends with event 1.
    machine.bridge.ProbeUnit(1, machine.EventsToLog());
    EXPECT_EQ(machine.bridge.floppyDrives().entries[1].biosUnit, 2);
    EXPECT_EQ(machine.dos.log.back(), "event 1");

    machine.dos.log.clear();
    machine.bridge.LockDrive(1);
    machine.bridge.UnlockDrive(1);
    // Locking makes two level 0 requests, with permissions 0 and then 6, then reads and replaces
    // vector 1Eh. Unlocking releases unit 2 twice and sets 1Eh back.
    EXPECT_EQ(machine.dos.log,
              (std::vector<std::string>{"lock unit 2 level 0 permissions 0",
                                        "lock unit 2 level 0 permissions 6", "get vector 1E", "set vector 1E",
                                        "unlock unit 2", "unlock unit 2", "set vector 1E"}));
}

TEST(DriveServices, BufferClearZeroesTheFirst6144Bytes) {
    ServicesMachine machine;
    // The buffer is filled two bytes past 6144 (twelve 512-byte sectors), so an overrun of the
    // clear would show.
    machine.FillTrackBuffer(6146, 0xFF);
    machine.bridge.ClearTrackBuffer();
    const std::vector<std::uint8_t> bytes = machine.TrackBufferBytes(6146);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6144),
              std::vector<std::uint8_t>(6144, 0));
    EXPECT_EQ(bytes[6144], 0xFF);
    EXPECT_EQ(bytes[6145], 0xFF);
}

}  // namespace
}  // namespace duvo::engine
