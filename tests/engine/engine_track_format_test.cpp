/*
 * Checks the engine's track format, track-address and drive-lock operations on an EngineMachine,
 * calling each operation and then reading back its block in the arena, the disk medium, vector 1Eh
 * and the fake DOS log. Tests that expect the private parameter table call kLockDrive first,
 * because the engine points vector 1Eh at that table only while the drive is locked. A BiosSpy
 * records each interrupt 13h request together with the parameter table in force at that moment, so
 * a test can check the gap and fill byte the BIOS actually saw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bios_spy.h"
#include "engine/engine_block_copy.h"
#include "engine/engine_machine.h"
#include "platform/bios/bios_rom.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {
namespace {

using fixtures::BiosSpy;
using fixtures::EngineMachine;

// The engine's private parameter table sits at offset kPrivateTable inside the arena segment, so
// its far address depends on where the machine placed the arena.
bios::FarPointer PrivateTable(const EngineMachine& machine) {
    return {machine.arena, kPrivateTable};
}

// Locking first puts vector 1Eh on the private table, and the format operation then writes the
// track's values into that table.
TEST(FormatTrack, LaysDownExactlyTheFirstEntriesAndStampsTheTrackOnAll) {
    EngineMachine machine;
    machine.Call(Operation::kLockDrive);
    // The host writes 21 interleaved sector numbers and, beyond them, numbers that must not be laid down.
    EngineBlockCopy block;
    block.Pull(machine.bios.memory(), machine.arena);
    for (int index = 0; index < kAddressFieldCount; ++index) {
        // Entries 0 to 20 get the interleave 1, 12, 2, 13, … 10, 21, 11: even index i gives i/2+1
        // and odd index i gives 11+(i+1)/2, so index 19 gives 21 and index 20 gives 11. Entries
        // from 21 on get 100+index (121, 122, …) so that any of them laid down would show.
        const int sector = index < 21 ? (index % 2 == 0 ? index / 2 + 1 : 11 + (index + 1) / 2) : 100 + index;
        block.SetAddressField(index, static_cast<std::uint8_t>(sector), 2);
    }
    block.Push(machine.bios.memory(), machine.arena);
    BiosSpy spy(machine.bios);

    bios::Registers registers;
    registers.ax = 0x0215;  // size code 2, 21 sectors
    registers.bx = 0xF610;  // fill F6h, gap 16
    registers.setCh(5);
    registers.setDh(1);
    registers.setDl(0);
    // The operation reports success by returning zero in AX.
    EXPECT_EQ(machine.Call(Operation::kFormatTrack, registers).ax, 0);

    // Formatting takes a single BIOS request; the spy's copy of the table shows the gap and fill
    // from BL and BH reached the BIOS through vector 1Eh.
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.Last().registers.ah(), bios::kFunctionFormatTrack);
    EXPECT_EQ(spy.Last().table.formatGapLength, 16);
    EXPECT_EQ(spy.Last().table.formatFillByte, 0xF6);
    const floppy::Track& track = machine.driveA.medium()->At(5, 1);
    ASSERT_EQ(track.sectors.size(), 21u);
    // Pulling the block again shows what the operation wrote back into the arena.
    block.Pull(machine.bios.memory(), machine.arena);
    // Every entry, including those beyond the 21 that were laid, gets cylinder 5 and head 1, while
    // the sector bytes of entries 21 and up are left as the host wrote them.
    for (int index = 0; index < kAddressFieldCount; ++index) {
        EXPECT_EQ(block.AddressField(index, kFieldCylinder), 5);
        EXPECT_EQ(block.AddressField(index, kFieldHead), 1);
        if (index < 21) {
            EXPECT_EQ(track.sectors[index].id,
                      (floppy::SectorId{5, 1, block.AddressField(index, kFieldSector), 2}));
            EXPECT_EQ(track.sectors[index].data, std::vector<std::uint8_t>(512, 0xF6));
        } else {
            EXPECT_EQ(block.AddressField(index, kFieldSector), 100 + index);
        }
    }
    EXPECT_EQ(block.Get(BlockField::kSectorsPerTrack), 21);
    EXPECT_EQ(block.Get(BlockField::kFormatGap), 16);
    EXPECT_EQ(block.Get(BlockField::kFillByte), 0xF6);
    // The unit comes from DL, which was 0.
    EXPECT_EQ(block.Get(BlockField::kFormatUnit), 0);
    // Vector 1Eh stays on the private table, which holds the track's values.
    EXPECT_EQ(machine.Vector(bios::kVectorDisketteParameters), PrivateTable(machine));
    EXPECT_EQ(machine.TableByte(bios::kParameterEndOfTrack), 21);
    EXPECT_EQ(machine.TableByte(bios::kParameterSizeCode), 2);
}

TEST(SetTrackAddress, StampsCylinderAndHeadOnEveryEntryWithoutADiskRequest) {
    EngineMachine machine;
    BiosSpy spy(machine.bios);
    bios::Registers registers;
    registers.setCh(81);
    registers.setDh(1);
    machine.Call(Operation::kSetTrackAddress, registers);
    EngineBlockCopy block;
    block.Pull(machine.bios.memory(), machine.arena);
    for (int index = 0; index < kAddressFieldCount; ++index) {
        EXPECT_EQ(block.AddressField(index, kFieldCylinder), 81);
        EXPECT_EQ(block.AddressField(index, kFieldHead), 1);
        EXPECT_EQ(block.AddressField(index, kFieldSizeCode), 2);
    }
    EXPECT_EQ(block.Get(BlockField::kCylinder), 81);
    EXPECT_TRUE(spy.seen.empty());
}

// Lock takes the unit in BL, the level in BH and permissions in DX, and the log shows the engine
// issuing two lock requests, first with permissions 0 and then with the caller's 6.
TEST(LockDrive, LocksTwiceAndGivesTheBiosAFreshPrivateTableUntilUnlocked) {
    EngineMachine machine;
    bios::Registers lock;
    lock.bx = 0x0002;  // unit 2, level 0
    lock.dx = 6;
    machine.Call(Operation::kLockDrive, lock);
    EXPECT_EQ(machine.dos->log, (std::vector<std::string>{"lock unit 2 level 0 permissions 0",
                                                          "lock unit 2 level 0 permissions 6",
                                                          "get vector 1E", "set vector 1E"}));
    EXPECT_EQ(machine.Vector(bios::kVectorDisketteParameters), PrivateTable(machine));
    // This snapshot is the private table as a fresh lock fills it, before anything in it is
    // patched.
    const std::vector<std::uint8_t> rom = machine.ArenaBytes(kPrivateTable, bios::kParameterTableSize);
    // While locked, vector 1Eh points at the private table, so this patch lands there.
    machine.SetTableByte(bios::kParameterEndOfTrack, 39);

    machine.dos->log.clear();
    bios::Registers unlock;
    unlock.bx = 0x0002;
    machine.Call(Operation::kUnlockDrive, unlock);
    // Unlock also issues two requests, matching the two locks, and then sets vector 1Eh back.
    EXPECT_EQ(machine.dos->log,
              (std::vector<std::string>{"unlock unit 2", "unlock unit 2", "set vector 1E"}));
    EXPECT_EQ(machine.Vector(bios::kVectorDisketteParameters), bios::kDefaultParameterTableAddress);

    // What was patched in one locked period does not leak into the next.
    machine.Call(Operation::kLockDrive, lock);
    // A fresh lock rebuilds the private table, so the 39 written above is gone and the default end
    // of track is back.
    EXPECT_EQ(machine.ArenaBytes(kPrivateTable, bios::kParameterTableSize), rom);
    EXPECT_EQ(rom[bios::kParameterEndOfTrack], bios::kDefaultDisketteParameters.endOfTrack);
}

// An unlock with no lock before it, and a second lock, must both leave the vector the BIOS started
// with restorable; a single unlock after two locks still restores the default address.
TEST(LockDrive, LockingTwiceOrUnlockingUnlockedNeverLosesTheBiosTable) {
    EngineMachine machine;
    machine.Call(Operation::kUnlockDrive);
    EXPECT_EQ(machine.Vector(bios::kVectorDisketteParameters), bios::kDefaultParameterTableAddress);
    machine.Call(Operation::kLockDrive);
    machine.Call(Operation::kLockDrive);
    machine.Call(Operation::kUnlockDrive);
    EXPECT_EQ(machine.Vector(bios::kVectorDisketteParameters), bios::kDefaultParameterTableAddress);
}

}  // namespace
}  // namespace duvo::engine
