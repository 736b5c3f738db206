#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_machine.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_status.h"

namespace duvo::bios {
namespace {

using fixtures::DisketteMachine;

std::vector<std::uint8_t> AddressFields(const std::vector<floppy::SectorId>& ids) {
    std::vector<std::uint8_t> bytes;
    for (const floppy::SectorId& id : ids) bytes.insert(bytes.end(), {id.c, id.h, id.r, id.n});
    return bytes;
}

std::vector<floppy::SectorId> IdsOf(const floppy::Track& track) {
    std::vector<floppy::SectorId> ids;
    for (const floppy::Sector& sector : track.sectors) ids.push_back(sector.id);
    return ids;
}

TEST(TrackFormat, LaysDownTheGivenIdsInOrderFilledWithTheTableFillByte) {
    DisketteMachine machine;
    // Interleaved, with a foreign cylinder, a foreign head and a record past the usual ones.
    const std::vector<floppy::SectorId> ids = {{6, 1, 1, 2}, {6, 1, 4, 2}, {6, 1, 2, 2}, {6, 1, 5, 2},
                                               {6, 1, 3, 2}, {9, 1, 6, 2}, {6, 0, 7, 2}, {6, 1, 0x80, 2}};
    machine.FillBuffer(AddressFields(ids));
    machine.PatchTable(kParameterFormatFillByte, 0x5A);

    const Registers result = machine.Int13(kFunctionFormatTrack, 0, 6, 1, 1, static_cast<int>(ids.size()));
    ASSERT_EQ(result.ah(), kStatusOk);
    EXPECT_FALSE(result.carry());
    EXPECT_TRUE(machine.driveA.dirty());
    const floppy::Track& track = machine.diskA().At(6, 1);
    EXPECT_TRUE(track.formatted);
    EXPECT_EQ(track.density, floppy::Density::High);
    EXPECT_EQ(IdsOf(track), ids);
    EXPECT_EQ(machine.diskA().At(6, 0).sectors.size(), 18u);  // the other side is untouched

    // Records 1..5 read in order whatever their physical order; record 6 bears cylinder 9 and record 7
    // head 0, so asking for them here finds nothing.
    Registers read = machine.Int13(kFunctionRead, 0, 6, 1, 1, 6);
    EXPECT_EQ(read.ah(), kStatusSectorNotFound);
    EXPECT_EQ(read.al(), 5);
    EXPECT_EQ(machine.BufferBytes(512 * 5), std::vector<std::uint8_t>(512 * 5, 0x5A));
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 6, 1, 7, 1).ah(), kStatusSectorNotFound);
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 6, 1, 18, 1).ah(), kStatusSectorNotFound);  // old contents gone

    // Record 80h answers to its own number only; 0 is what a six-bit sector field would have made of it.
    read = machine.Int13(kFunctionRead, 0, 6, 1, 0x80, 1);
    EXPECT_EQ(read.ah(), kStatusOk);
    EXPECT_EQ(read.al(), 1);
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 6, 1, 0x00, 1).ah(), kStatusSectorNotFound);
}

TEST(TrackFormat, SectorSizeComesFromTheTableNotFromTheIds) {
    DisketteMachine machine;
    machine.FillBuffer(AddressFields({{2, 0, 1, 3}, {2, 0, 2, 3}}));
    machine.PatchTable(kParameterSizeCode, 3);
    ASSERT_EQ(machine.Int13(kFunctionFormatTrack, 0, 2, 0, 1, 2).ah(), kStatusOk);
    for (const floppy::Sector& sector : machine.diskA().At(2, 0).sectors) {
        EXPECT_EQ(sector.data.size(), 1024u);
        EXPECT_EQ(sector.data.front(), 0xF6);
    }
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 2, 0, 1, 2).ah(), kStatusOk);

    // An ID whose size code disagrees with the table is written as given, and found by nobody.
    machine.FillBuffer(AddressFields({{3, 0, 1, 2}}));
    ASSERT_EQ(machine.Int13(kFunctionFormatTrack, 0, 3, 0, 1, 1).ah(), kStatusOk);
    EXPECT_EQ(machine.diskA().At(3, 0).sectors.front().data.size(), 1024u);
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 3, 0, 1, 1).ah(), kStatusSectorNotFound);
}

TEST(TrackFormat, DensityTheDiskDoesNotTakeLeavesAnErasedTrack) {
    DisketteMachine machine;
    machine.driveA.Insert(fixtures::FormattedDisk(floppy::Density::Double, 9));
    machine.FillBuffer(AddressFields({{4, 0, 1, 2}}));
    // The drive is still at its own highest density: nothing fixed it to the disk's.
    const Registers result = machine.Int13(kFunctionFormatTrack, 0, 4, 0, 1, 1);
    EXPECT_EQ(result.ah(), kStatusAddressMarkNotFound);
    EXPECT_TRUE(result.carry());
    EXPECT_FALSE(machine.diskA().At(4, 0).formatted);
    EXPECT_TRUE(machine.diskA().At(4, 1).formatted);
    EXPECT_TRUE(machine.driveA.dirty());
}

}  // namespace
}  // namespace duvo::bios
