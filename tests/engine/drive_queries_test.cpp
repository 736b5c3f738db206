/*
 * Tests two engine operations run through EngineMachine. ProbeBiosUnit maps a DOS drive number to
 * a BIOS unit. Drives 0 and 1 map straight through without DOS. For other drives, DOS is asked for
 * a one-sector absolute read inside a critical section, and the probe must leave the buffer and
 * the interrupt 13h vector as they were. QueryDriveKind turns the DOS device parameters of a drive
 * into a drive kind number stored in the engine block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_machine.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {
namespace {

using fixtures::EngineMachine;

// DL holds the DOS drive number, and ES:BX points at the machine's buffer, where a probe read
// would land.
bios::Registers ProbeOf(std::uint8_t drive) {
    bios::Registers registers;
    registers.setDl(drive);
    registers.es = EngineMachine::kBuffer.segment;
    registers.bx = EngineMachine::kBuffer.offset;
    return registers;
}

TEST(ProbeBiosUnit, AAndBAreTheirOwnUnitsWithoutAskingDos) {
    // With no fake DOS, drives 0 and 1 must still resolve, so their path makes no DOS request.
    EngineMachine machine(false);  // no DOS at all
    const bios::FarPointer bios13 = machine.Vector(bios::kVectorDiskette);
    // A probe drive preset to 0x77 must survive, which shows these drives skip the probe
    // bookkeeping.
    machine.SetField(BlockField::kProbeDrive, 0x77);
    for (std::uint8_t drive : {1, 0}) {
        machine.Call(Operation::kProbeBiosUnit, ProbeOf(drive));
        EXPECT_EQ(machine.Field(BlockField::kBiosUnit), drive);
    }
    EXPECT_EQ(machine.Field(BlockField::kProbeDrive), 0x77);
    EXPECT_EQ(machine.Vector(bios::kVectorDiskette), bios13);
}

TEST(ProbeBiosUnit, ThirdLetterGetsTheUnitDosAsksTheBiosForWithoutTouchingTheDisk) {
    EngineMachine machine;
    const bios::FarPointer bios13 = machine.Vector(bios::kVectorDiskette);
    // The buffer is filled with 0x55 so that any data a probe read moved would show.
    machine.bios.memory().WriteBlock(EngineMachine::kBuffer.Linear(), std::vector<std::uint8_t>(512, 0x55));

    machine.Call(Operation::kProbeBiosUnit, ProbeOf(3));
    // EngineMachine puts DOS drive 3 on BIOS unit 2, so the probe must report unit 2.
    EXPECT_EQ(machine.Field(BlockField::kBiosUnit), 2);
    EXPECT_EQ(machine.Field(BlockField::kProbeDrive), 3);
    EXPECT_EQ(machine.dos->log,
              (std::vector<std::string>{"begin critical section", "absolute read 3 sector 0 count 1",
                                        "end critical section"}));
    EXPECT_EQ(machine.Vector(bios::kVectorDiskette), bios13);
    std::vector<std::uint8_t> buffer(512);
    machine.bios.memory().ReadBlock(EngineMachine::kBuffer.Linear(), buffer);
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(512, 0x55));  // no data moved
}

// When no BIOS request reaches the hook, the unit stays kUnknownBiosUnit. This happens when the
// read is answered from the cache or when DOS knows no drive 5. Apart from the probe drive field,
// every other block byte must stay as it was.
TEST(ProbeBiosUnit, ReadTheCacheAnswersLeavesTheUnitUnknownAndTheEngineWhole) {
    struct Case {
        const char* what;
        std::uint8_t drive;
        bool cacheAnswers;
    };
    const Case cases[] = {
        {"the cache answers", 3, true},
        {"DOS knows no such drive", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineMachine machine;
        machine.dos->cacheAnswersReads = c.cacheAnswers;
        // Snapshot of the whole engine block taken before the call. Only the unit and probe drive
        // bytes may differ afterwards.
        std::vector<std::uint8_t> block = machine.ArenaBytes(0, kEngineBlockSize);
        machine.Call(Operation::kProbeBiosUnit, ProbeOf(c.drive));
        EXPECT_EQ(machine.Field(BlockField::kBiosUnit), kUnknownBiosUnit);
        block[static_cast<int>(BlockField::kBiosUnit)] = kUnknownBiosUnit;
        block[static_cast<int>(BlockField::kProbeDrive)] = c.drive;
        EXPECT_EQ(machine.ArenaBytes(0, kEngineBlockSize), block);
    }
}

// In these cases, device types 0, 2 and 1 decide the kind alone. Types 7 and 9 fall back to the
// default track size: 36 sectors gives kind 4, and 18 or 21 sectors gives kind 3.
TEST(QueryDriveKind, KindFollowsDeviceTypeOrTheDefaultTrack) {
    struct Case {
        std::uint8_t deviceType;
        std::uint16_t sectorsPerTrack;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {0, 9, 0},   // 360 k drive
        {0, 36, 0},  // the type decides, whatever the track
        {2, 9, 1},   // 720 k drive
        {1, 15, 2},  // 1.2 meg drive
        {7, 18, 3},  // 1.44 meg drive
        {7, 36, 4},  // 2.88 meg drive
        {9, 36, 4},  // another type with a 36-sector track
        {9, 21, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.deviceType} << " track " << c.sectorsPerTrack);
        EngineMachine machine;
        // Only defaultSectorsPerTrack is set, so that is the track size the kind must come from.
        machine.dos->drives[0] = {.deviceType = c.deviceType, .defaultSectorsPerTrack = c.sectorsPerTrack};
        bios::Registers registers;
        registers.setDl(0);
        machine.Call(Operation::kQueryDriveKind, registers);
        EXPECT_EQ(machine.Field(BlockField::kDriveKind), c.kind);
        // The device parameters request names drives from 1, so DL 0 is logged as drive 1.
        EXPECT_EQ(machine.dos->log, (std::vector<std::string>{"begin critical section", "device parameters 1",
                                                              "end critical section"}));
    }
}

// The drive kind preset to 3 must become 0 when the request for the unknown drive 7 fails.
TEST(QueryDriveKind, FailedRequestBeforeAnySuccessGivesKindZero) {
    EngineMachine machine;
    machine.SetField(BlockField::kDriveKind, 3);
    bios::Registers registers;
    registers.setDl(7);
    machine.Call(Operation::kQueryDriveKind, registers);
    EXPECT_EQ(machine.Field(BlockField::kDriveKind), 0);
}

}  // namespace
}  // namespace duvo::engine
