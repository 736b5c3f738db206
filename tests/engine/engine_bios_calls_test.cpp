/*
 * Tests the engine's BIOS call operations with a BiosSpy placed between the engine and the
 * diskette BIOS. BiosCall and BiosCallRetry set the end-of-track byte of the table that vector 1Eh
 * points to to the block's sectors per track plus one while the request runs. BiosCallSized
 * instead sets the size code from SI and the end of track to 0xFF, and afterwards leaves size code
 * 2 and gap 5. In every case the ROM end of track is found again afterwards. BiosCallRaw passes
 * the table unchanged, and ZeroBuffer clears words at ES:DI.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/bios_spy.h"
#include "engine/engine_machine.h"
#include "platform/bios/bios_rom.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {
namespace {

using fixtures::BiosSpy;
using fixtures::EngineMachine;

// The ROM table's end of track, which each call must leave in place afterwards.
constexpr std::uint8_t kRomEndOfTrack = bios::kDefaultDisketteParameters.endOfTrack;

TEST(BiosCall, RunsWithEndOfTrackFromTheBlockAndRestoresItWhateverTheOutcome) {
    struct Case {
        const char* what;
        std::uint8_t function;
        std::uint8_t unit;
        int sector;
        bool protect;
        bool locked;
        std::uint8_t status;
    };
    const Case cases[] = {
        {"a read that succeeds", bios::kFunctionRead, 0, 1, false, false, bios::kStatusOk},
        {"a sector the track lacks", bios::kFunctionRead, 0, 30, false, false, bios::kStatusSectorNotFound},
        {"a unit without a drive", bios::kFunctionRead, 2, 1, false, false, bios::kStatusTimeout},
        {"a write to a protected disk", bios::kFunctionWrite, 0, 1, true, false, bios::kStatusWriteProtected},
        {"a read while locked", bios::kFunctionRead, 0, 1, false, true, bios::kStatusOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineMachine machine;
        // The lock happens before the spy is installed, so the spy records only the call under
        // test.
        if (c.locked) machine.Call(Operation::kLockDrive);
        machine.driveA.medium()->setWriteProtected(c.protect);
        BiosSpy spy(machine.bios);
        // 40 sectors per track should make the table read 41 while the call runs.
        machine.SetField(BlockField::kSectorsPerTrack, 40);

        const bios::Registers result = machine.Call(
            Operation::kBiosCall, EngineMachine::DiskRequest(c.function, c.unit, 0, 0, c.sector, 1));
        EXPECT_EQ(result.ax, c.status);
        ASSERT_EQ(spy.seen.size(), 1u);
        EXPECT_EQ(spy.Last().table.endOfTrack, 41);
        EXPECT_EQ(machine.TableByte(bios::kParameterEndOfTrack), kRomEndOfTrack);
        // The table patched is the one vector 1Eh points to: while locked, the engine's own.
        EXPECT_EQ(machine.Vector(bios::kVectorDisketteParameters) == bios::kDefaultParameterTableAddress,
                  !c.locked);
    }
}

TEST(BiosCallRetry, TriesThreeTimesWithTwoResetsAndReturnsTheLastStatus) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> answers;
        std::uint16_t status;
        std::vector<std::uint8_t> functions;
    };
    // Three failures give read, reset, read, reset, read, and return the third status, 0x02. An
    // early success stops both the reads and the resets.
    const Case cases[] = {
        {"every attempt fails", {0x10, 0x04, 0x02}, 0x02, {0x02, 0x00, 0x02, 0x00, 0x02}},
        {"the second attempt succeeds", {0x10, 0x00}, 0x00, {0x02, 0x00, 0x02}},
        {"the first attempt succeeds", {0x00}, 0x00, {0x02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineMachine machine;
        BiosSpy spy(machine.bios);
        machine.SetField(BlockField::kSectorsPerTrack, 21);
        // The resets are answered too: each takes its place in the script.
        for (std::size_t index = 0; index < c.answers.size(); ++index) {
            spy.answers.push_back(c.answers[index]);
            // A zero reset answer goes between two read answers but never after the last one,
            // matching the requests the retry makes.
            if (index + 1 < c.answers.size()) spy.answers.push_back(0x00);
        }
        // Unit 1, cylinder 3, head 1, sector 5, 17 sectors. With 21 sectors per track, the table
        // should read 22 during each read.
        const bios::Registers request = EngineMachine::DiskRequest(bios::kFunctionRead, 1, 3, 1, 5, 17);

        EXPECT_EQ(machine.Call(Operation::kBiosCallRetry, request).ax, c.status);
        EXPECT_EQ(spy.Functions(), c.functions);
        for (const fixtures::SeenRequest& seen : spy.seen) {
            EXPECT_EQ(seen.registers.dl(), 1);  // resets too are for the request's unit
            if (seen.registers.ah() != bios::kFunctionRead) continue;
            EXPECT_EQ(seen.registers.cx, request.cx);
            EXPECT_EQ(seen.registers.dx, request.dx);
            EXPECT_EQ(seen.registers.al(), 17);
            EXPECT_EQ(seen.table.endOfTrack, 22);
        }
        EXPECT_EQ(machine.TableByte(bios::kParameterEndOfTrack), kRomEndOfTrack);
    }
}

TEST(BiosCallSized, ReadsOtherSizesAndLeavesSizeCodeTwoAndGapFive) {
    for (const std::uint8_t before : {std::uint8_t{0}, std::uint8_t{6}}) {
        SCOPED_TRACE(before);
        EngineMachine machine;
        // Cylinder 5, head 0: nine sectors of 1024 bytes.
        floppy::Track& track = machine.driveA.medium()->At(5, 0);
        // Cylinder 5, head 0 is rebuilt as nine 1024-byte sectors, each filled with its own record
        // number.
        track.sectors.clear();
        for (std::uint8_t record = 1; record <= 9; ++record) {
            track.sectors.push_back(
                {.id = {5, 0, record, 3}, .data = std::vector<std::uint8_t>(1024, record)});
        }
        // A preset of 0 or 6 must end as size code 2 either way.
        machine.SetTableByte(bios::kParameterSizeCode, before);
        BiosSpy spy(machine.bios);

        // Reads two sectors from record 8, with SI 3 asking for 1024-byte sectors.
        bios::Registers request = EngineMachine::DiskRequest(bios::kFunctionRead, 0, 5, 0, 8, 2);
        request.si = 3;
        EXPECT_EQ(machine.Call(Operation::kBiosCallSized, request).ax, bios::kStatusOk);
        EXPECT_EQ(spy.Last().table.sizeCode, 3);
        EXPECT_EQ(spy.Last().table.endOfTrack, 0xFF);
        // The second sector read, record 9, starts 1024 bytes into the buffer.
        EXPECT_EQ(machine.bios.memory().ReadByte(EngineMachine::kBuffer.Linear() + 1024), 9);
        EXPECT_EQ(machine.TableByte(bios::kParameterSizeCode), 2);
        EXPECT_EQ(machine.TableByte(bios::kParameterGapLength), 5);
        EXPECT_EQ(machine.TableByte(bios::kParameterEndOfTrack), kRomEndOfTrack);
    }
}

// Sector 30 fails with AH sector not found, AL 0 and carry set. The table keeps the ROM end of
// track even though the block says 40 sectors per track.
TEST(BiosCallRaw, ReturnsWhatTheBiosReturnedWithTheTableUntouched) {
    EngineMachine machine;
    BiosSpy spy(machine.bios);
    machine.SetField(BlockField::kSectorsPerTrack, 40);
    const bios::Registers result = machine.Call(
        Operation::kBiosCallRaw, EngineMachine::DiskRequest(bios::kFunctionRead, 0, 0, 0, 30, 1));
    EXPECT_EQ(result.ah(), bios::kStatusSectorNotFound);
    EXPECT_EQ(result.al(), 0);
    EXPECT_TRUE(result.carry());
    EXPECT_EQ(spy.Last().table.endOfTrack, kRomEndOfTrack);
}

// DI 2 and CX 3 clear three words, bytes 2 to 7. The bytes on either side stay 0xFF.
TEST(ZeroBuffer, ClearsThatManyWordsFromTheBufferStart) {
    EngineMachine machine;
    const std::uint32_t start = EngineMachine::kBuffer.Linear();
    machine.bios.memory().WriteBlock(start, std::vector<std::uint8_t>(10, 0xFF));
    bios::Registers registers;
    registers.es = EngineMachine::kBuffer.segment;
    registers.di = 2;
    registers.cx = 3;
    machine.Call(Operation::kZeroBuffer, registers);
    std::vector<std::uint8_t> bytes(10);
    machine.bios.memory().ReadBlock(start, bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace duvo::engine
