/*
 * Tests INT 13h sector reads, writes and verifies on the fixture machine, with arguments given as
 * function, drive, cylinder, head, sector, count. A multi-sector request steps through record
 * numbers. At end-of-track it runs on from head 0 to head 1, but it stops at the end of head 1.
 * End-of-track and the size code are taken from whatever table vector 1Eh points to when each
 * request is made. A bad sector ends the request, and AL reports how many sectors came before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_machine.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::bios {
namespace {

using fixtures::DisketteMachine;
using fixtures::SectorPlace;

// A read of `count` sectors from (cylinder 2, head, sector) with end-of-track patched to `endOfTrack`.
struct EndOfTrackCase {
    // Label for SCOPED_TRACE, so a failure names its case.
    const char* what;
    int head;
    int sector;
    int count;
    std::uint8_t endOfTrack;
    // Expected AH.
    std::uint8_t status;
    // Where each buffered sector came from, in buffer order. Empty means all `count` sectors are
    // expected, and only the last one is checked.
    std::vector<SectorPlace> read;
};

// For example, head 1, sector 12, end-of-track 9: sector 12 is read, then the request stops
// because head 1 has no successor, giving AL 1 and sector not found.
const EndOfTrackCase kEndOfTrackCases[] = {
    {"within the track", 0, 5, 3, 18, kStatusOk, {{2, 0, 5}, {2, 0, 6}, {2, 0, 7}}},
    {"side 0 runs on to side 1", 0, 17, 4, 18, kStatusOk, {{2, 0, 17}, {2, 0, 18}, {2, 1, 1}, {2, 1, 2}}},
    {"side 1 stops at its end", 1, 17, 4, 18, kStatusSectorNotFound, {{2, 1, 17}, {2, 1, 18}}},
    {"a short table track ends side 0 early", 0, 8, 3, 9, kStatusOk, {{2, 0, 8}, {2, 0, 9}, {2, 1, 1}}},
    {"a short table track ends side 1 early", 1, 8, 3, 9, kStatusSectorNotFound, {{2, 1, 8}, {2, 1, 9}}},
    {"the last sector alone", 1, 18, 1, 18, kStatusOk, {{2, 1, 18}}},
    {"a first sector past end-of-track is still read", 1, 12, 2, 9, kStatusSectorNotFound, {{2, 1, 12}}},
    {"a whole cylinder", 0, 1, 36, 18, kStatusOk, {}},
};

TEST(SectorTransfer, EndOfTrackFromTheTableEndsEachSide) {
    for (const EndOfTrackCase& c : kEndOfTrackCases) {
        SCOPED_TRACE(c.what);
        DisketteMachine machine;
        machine.PatchTable(kParameterEndOfTrack, c.endOfTrack);
        const Registers result = machine.Int13(kFunctionRead, 0, 2, c.head, c.sector, c.count);
        EXPECT_EQ(result.ah(), c.status);
        // AL is the number of sectors moved: the listed count, or the whole request when the list
        // is empty.
        const int expected = c.read.empty() ? c.count : static_cast<int>(c.read.size());
        EXPECT_EQ(result.al(), expected);
        for (int index = 0; index < static_cast<int>(c.read.size()); ++index) {
            EXPECT_EQ(machine.PlaceInBuffer(index), c.read[index]) << "sector " << index;
        }
        if (c.read.empty()) {
            // 36 = 18 sectors × 2 heads, so the last place is cylinder 2, head 1, sector 18.
            EXPECT_EQ(machine.PlaceInBuffer(35), (SectorPlace{2, 1, 18}));
        }
    }
}

TEST(SectorTransfer, EachRequestReadsTheTableVector1EhPointsToThen) {
    DisketteMachine machine;
    // Head 1, sectors 8 to 10: with end-of-track 18 all three succeed; with 9 the request stops
    // after sector 9.
    const auto readAcrossSector9 = [&] { return machine.Int13(kFunctionRead, 0, 0, 1, 8, 3); };
    EXPECT_EQ(readAcrossSector9().ah(), kStatusOk);

    machine.PatchTable(kParameterEndOfTrack, 9);
    Registers result = readAcrossSector9();
    EXPECT_EQ(result.ah(), kStatusSectorNotFound);
    EXPECT_EQ(result.al(), 2);

    machine.PatchTable(kParameterEndOfTrack, 18);
    EXPECT_EQ(readAcrossSector9().ah(), kStatusOk);

    // A table of the caller's own, in its own memory.
    RealModeMemory& memory = machine.bios.memory();
    const FarPointer romTable = GetVector(memory, kVectorDisketteParameters);
    const FarPointer ownTable{0x3000, 0x0100};
    // A copy of the ROM table with end-of-track 9, placed at 3000:0100; redirecting vector 1Eh
    // takes effect on the very next request.
    DisketteParameters parameters = ReadDisketteParameters(memory, romTable);
    parameters.endOfTrack = 9;
    WriteDisketteParameters(memory, ownTable, parameters);
    SetVector(memory, kVectorDisketteParameters, ownTable);
    result = readAcrossSector9();
    EXPECT_EQ(result.ah(), kStatusSectorNotFound);
    EXPECT_EQ(result.al(), 2);

    // Pointing the vector back to the ROM table restores the full track.
    SetVector(memory, kVectorDisketteParameters, romTable);
    EXPECT_EQ(readAcrossSector9().ah(), kStatusOk);
}

TEST(SectorTransfer, SizeCodeFromTheTableSetsTheSectorSizeAndMustMatchTheId) {
    DisketteMachine machine;
    floppy::Track& track = machine.diskA().At(5, 0);
    track.sectors.clear();
    for (std::uint8_t record = 1; record <= 2; ++record) {
        std::vector<std::uint8_t> data(1024, record);
        // Size code 3 means 128 << 3 = 1024-byte sectors.
        track.sectors.push_back({.id = {5, 0, record, 3}, .data = data});
    }

    // The table's size code does not match N = 3 in these IDs, so no sector answers.
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 5, 0, 1, 2).ah(), kStatusSectorNotFound);

    machine.PatchTable(kParameterSizeCode, 3);
    const Registers result = machine.Int13(kFunctionRead, 0, 5, 0, 1, 2);
    EXPECT_EQ(result.ah(), kStatusOk);
    EXPECT_EQ(result.al(), 2);
    const std::vector<std::uint8_t> buffer = machine.BufferBytes(2048);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 1024),
              std::vector<std::uint8_t>(1024, 1));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 1024, buffer.end()),
              std::vector<std::uint8_t>(1024, 2));

    // The 512-byte sectors elsewhere no longer answer.
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 4, 0, 1, 1).ah(), kStatusSectorNotFound);
}

TEST(SectorTransfer, BadDataIsStillReadAndEndsTheRequest) {
    DisketteMachine machine;
    // The request for sectors 4 through 8 gets 4 and 5, then 6, whose data is still copied to
    // buffer slot 2 but not counted in AL.
    machine.diskA().At(3, 0).sectors[5].crcError = true;  // sector 6
    machine.diskA().At(3, 1).sectors[2].data.resize(3);   // sector 3, head 1: ID and stamp only

    Registers result = machine.Int13(kFunctionRead, 0, 3, 0, 4, 5);
    EXPECT_EQ(result.ah(), kStatusCrcError);
    EXPECT_EQ(result.al(), 2);
    EXPECT_EQ(machine.PlaceInBuffer(2), (SectorPlace{3, 0, 6}));

    machine.FillBuffer(std::vector<std::uint8_t>(512, 0x77));
    // The sector's data field holds only three bytes, so the buffer gets those bytes padded with
    // zeros over the earlier 0x77 fill, and AL stays 0.
    result = machine.Int13(kFunctionRead, 0, 3, 1, 3, 1);
    EXPECT_EQ(result.ah(), kStatusCrcError);
    EXPECT_EQ(result.al(), 0);
    std::vector<std::uint8_t> padded(512, 0);
    padded[0] = 3, padded[1] = 1, padded[2] = 3;
    EXPECT_EQ(machine.BufferBytes(512), padded);
}

TEST(SectorTransfer, ReadStopsAtAMissingDataField) {
    DisketteMachine machine;
    machine.diskA().At(3, 0).sectors[4].missingData = true;  // sector 5
    // Sectors 3 and 4 are moved; sector 5 has no data mark, so the request ends with AL 2 and no
    // data copied for it.
    const Registers result = machine.Int13(kFunctionRead, 0, 3, 0, 3, 4);
    EXPECT_EQ(result.ah(), kStatusAddressMarkNotFound);
    EXPECT_EQ(result.al(), 2);
}

TEST(SectorTransfer, WriteStoresTheBufferAndMarksTheDriveWritten) {
    DisketteMachine machine;
    machine.diskA().At(7, 1).sectors[17].crcError = true;  // sector 18, rewritten whole
    std::vector<std::uint8_t> bytes(1024);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    machine.FillBuffer(bytes);

    // Only the first 512 bytes of the buffer reach sector 18, since head 1 ends there.
    Registers result = machine.Int13(kFunctionWrite, 0, 7, 1, 18, 2);
    EXPECT_EQ(result.ah(), kStatusSectorNotFound);  // side 1 ends after sector 18
    EXPECT_EQ(result.al(), 1);
    EXPECT_TRUE(machine.driveA.dirty());
    const floppy::Sector& written = machine.diskA().At(7, 1).sectors[17];
    // A full rewrite clears the CRC error flag.
    EXPECT_FALSE(written.crcError);
    EXPECT_EQ(written.data, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 512));

    machine.FillBuffer(std::vector<std::uint8_t>(1024, 0));
    result = machine.Int13(kFunctionVerify, 0, 7, 1, 18, 1);
    EXPECT_EQ(result.ah(), kStatusOk);
    EXPECT_EQ(machine.BufferBytes(1024), std::vector<std::uint8_t>(1024, 0));  // verify moves no data
    result = machine.Int13(kFunctionRead, 0, 7, 1, 18, 1);
    EXPECT_EQ(result.ah(), kStatusOk);
    EXPECT_EQ(machine.BufferBytes(512), written.data);
}

TEST(SectorTransfer, ProtectedDiskTakesNoWrite) {
    DisketteMachine machine;
    machine.diskA().setWriteProtected(true);
    const std::vector<std::uint8_t> before = machine.diskA().At(0, 0).sectors[0].data;
    machine.FillBuffer(std::vector<std::uint8_t>(512 * 3, 0x11));
    // Protection is checked before any sector moves, so AL is 0 and the drive stays clean.
    const Registers result = machine.Int13(kFunctionWrite, 0, 0, 0, 1, 3);
    EXPECT_EQ(result.ah(), kStatusWriteProtected);
    EXPECT_EQ(result.al(), 0);
    EXPECT_EQ(machine.diskA().At(0, 0).sectors[0].data, before);
    EXPECT_FALSE(machine.driveA.dirty());
}

TEST(SectorTransfer, WholeOfClIsTheRecordAskedFor) {
    // CL bits 6-7 are no cylinder bits for a diskette: records past 63 can be read.
    DisketteMachine machine;
    floppy::Track& track = machine.diskA().At(3, 0);
    track.sectors[0].id.r = 0x41;
    track.sectors[1].id.r = 0xC1;
    // The fixture's data begins with its place, and PlaceInBuffer reads that; byte 2 is set to the
    // new record so the check matches.
    track.sectors[1].data[2] = 0xC1;
    const Registers result = machine.Int13(kFunctionRead, 0, 3, 0, 0xC1, 1);
    EXPECT_EQ(result.ah(), kStatusOk);
    EXPECT_EQ(machine.PlaceInBuffer(0), (SectorPlace{3, 0, 0xC1}));
    // Record 1 no longer exists (0x41 took its place), so asking for 0x01 finds nothing instead of
    // matching a masked 0x41 or 0xC1.
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 3, 0, 0x01, 1).ah(), kStatusSectorNotFound);
}

}  // namespace
}  // namespace duvo::bios
