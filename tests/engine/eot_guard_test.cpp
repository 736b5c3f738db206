/*
 * Tests the engine's end-of-track guard, which hooks vector 13h and raises the parameter table's
 * end of track for the length of a transfer, so that one request can run past sector 18 on the
 * same head. The first test drives the guard through the fake DOS's absolute read, and the second
 * sends interrupt 13h requests directly. In that second test, a BiosSpy behind the guard shows
 * which requests were patched and confirms the registers and flags reach the BIOS untouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/bios_spy.h"
#include "engine/engine_machine.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {
namespace {

using fixtures::BiosSpy;
using fixtures::EngineMachine;

// DOS's own driver reads sectors 20 and 21 of cylinder 0, head 0 of B:'s 21-sector disk in one request.
std::vector<int> SecondSectorDosReads(EngineMachine& machine) {
    // Absolute read: AL 1 is B:, CX 2 is the count and DX 19 the zero-based sector, which at 21
    // sectors a track is cylinder 0, head 0, sector 20. The function returns the stamp of the
    // second sector read.
    bios::Registers read;
    read.setAl(1);
    read.cx = 2;
    read.dx = 19;
    read.ds = EngineMachine::kBuffer.segment;
    read.bx = EngineMachine::kBuffer.offset;
    machine.bios.Interrupt(0x25, read);
    return machine.PlaceInBuffer(1);
}

TEST(EotGuard, LetsDosReadTheWholeOfAnExtendedTrackUntilRemoved) {
    EngineMachine machine;
    const bios::FarPointer bios13 = machine.Vector(bios::kVectorDiskette);
    // The standard table ends a track at 18: DOS's request runs on to head 1.
    EXPECT_EQ(SecondSectorDosReads(machine), (std::vector<int>{0, 1, 1}));

    // After installing the guard, the table reads 40; resetting it to 18 shows the guard writes 40
    // afresh on each request rather than only once at install.
    machine.Call(Operation::kInstallEotGuard);
    machine.Call(Operation::kInstallEotGuard);  // twice: still one guard, not a loop
    EXPECT_EQ(machine.TableByte(bios::kParameterEndOfTrack), 40);
    machine.SetTableByte(bios::kParameterEndOfTrack, 18);
    EXPECT_EQ(SecondSectorDosReads(machine), (std::vector<int>{0, 0, 21}));

    // Removing the guard restores the original vector 13h, but the last value the guard wrote (40)
    // stays in the table.
    machine.Call(Operation::kRemoveEotGuard);
    EXPECT_EQ(machine.Vector(bios::kVectorDiskette), bios13);
    EXPECT_EQ(machine.TableByte(bios::kParameterEndOfTrack), 40);
    machine.Call(Operation::kRemoveEotGuard);  // unpaired: leaves vector 13h alone
    EXPECT_EQ(machine.Vector(bios::kVectorDiskette), bios13);
}

TEST(EotGuard, PatchesOnlyTransfersOnUnitsZeroToThreeAndPassesRequestsUnchanged) {
    struct Case {
        std::uint8_t function;
        std::uint8_t unit;
        std::uint8_t endOfTrack;
    };
    // Read, write and verify on units 0 to 3 see 40; format, reset, and any unit from 80h up pass
    // through with the table's 18.
    const Case cases[] = {
        {bios::kFunctionRead, 0, 40},        {bios::kFunctionWrite, 3, 40}, {bios::kFunctionVerify, 1, 40},
        {bios::kFunctionFormatTrack, 0, 18}, {bios::kFunctionReset, 0, 18}, {bios::kFunctionRead, 0x80, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << int{c.function} << " unit " << int{c.unit});
        EngineMachine machine;
        BiosSpy spy(machine.bios);
        machine.Call(Operation::kInstallEotGuard);
        machine.SetTableByte(bios::kParameterEndOfTrack, 18);
        // Sector 30 is beyond 18, so a request that arrives with 40 in the table was patched.
        bios::Registers request = EngineMachine::DiskRequest(c.function, c.unit, 0, 0, 30, 1);
        request.flags = 0x0041;  // carry and zero set on entry
        machine.bios.Interrupt(bios::kVectorDiskette, request);
        ASSERT_EQ(spy.seen.size(), 1u);
        EXPECT_EQ(spy.Last().table.endOfTrack, c.endOfTrack);
        // The guard must not alter AX or the entry flags on the way to the BIOS.
        EXPECT_EQ(spy.Last().registers.ax, EngineMachine::DiskRequest(c.function, c.unit, 0, 0, 30, 1).ax);
        EXPECT_EQ(spy.Last().registers.flags, 0x0041);
    }
}

}  // namespace
}  // namespace duvo::engine
