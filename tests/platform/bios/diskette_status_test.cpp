/*
 * A table-driven test of the status each failing diskette request reports. Each case builds a
 * fresh DisketteMachine and lets a prepare function damage, protect or swap a disk. It then issues
 * one INT 13h call. The test expects the status in AH, the carry flag set exactly when the status
 * is not kStatusOk, and the same byte in the data area. A second test shows that the data-area
 * byte is overwritten by each call rather than kept from an earlier failure.
 */
#include "platform/bios/diskette_status.h"

#include <gtest/gtest.h>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_machine.h"

namespace duvo::bios {
namespace {

using fixtures::DisketteMachine;

// One request on a machine whose disk in unit 0 was first changed by `prepare`.
struct StatusCase {
    const char* what;
    // Runs on the machine before the request. The helpers below damage cylinder 3, head 0 of disk
    // A, protect disk A, or insert another disk.
    void (*prepare)(DisketteMachine&);
    std::uint8_t function;
    std::uint8_t unit;
    int cylinder;
    int head;
    int sector;
    // Operands go into registers as Int13 places them. A count of 0 is sent as it stands, as the
    // set-media-type cases do.
    int count;
    std::uint8_t status;
};

void NoChange(DisketteMachine&) {}
void ProtectDisk(DisketteMachine& machine) {
    machine.diskA().setWriteProtected(true);
}
void UnformatTrack(DisketteMachine& machine) {
    // A default-constructed Track replaces the formatted one, and a read there expects address
    // mark not found.
    machine.diskA().At(3, 0) = floppy::Track{};
}
void DropDataField(DisketteMachine& machine) {
    // sectors[4] is record 5, because FormattedDisk pushes records starting from 1. The cases read
    // sector 5 to reach it.
    machine.diskA().At(3, 0).sectors[4].missingData = true;
}
void SpoilCrc(DisketteMachine& machine) {
    machine.diskA().At(3, 0).sectors[4].crcError = true;
}
void ShortenData(DisketteMachine& machine) {
    // The data field is cut to 100 of 512 bytes, and the table expects this to read as a CRC
    // error.
    machine.diskA().At(3, 0).sectors[4].data.resize(100);
}
void StampForeignCylinder(DisketteMachine& machine) {
    // The ID claims cylinder 7 while it sits on cylinder 3, so a request for cylinder 3, head 0,
    // record 5 no longer finds it.
    machine.diskA().At(3, 0).sectors[4].id.c = 7;
}
void PutDoubleDensityDisk(DisketteMachine& machine) {
    // A 9-sector, double-density disk replaces the high-density disk in drive A.
    machine.driveA.Insert(fixtures::FormattedDisk(floppy::Density::Double, 9));
}
void PutHighDensityDiskInB(DisketteMachine& machine) {
    // Drive B, the 2.88 meg drive, is empty by default. This inserts a disk, so set media type
    // finds one that still refuses the requested type.
    machine.driveB.Insert(fixtures::FormattedDisk(floppy::Density::High, 18));
}

// This is not one of the function numbers the table uses, so it must fail as a bad command.
constexpr std::uint8_t kUnknownFunction = 0x42;

// Cylinder 84 is the last one the drive seeks to, but it lies past the 80 formatted cylinders, so
// it reads as unformatted. Cylinder 85 fails the seek itself. Sector 19 is past the 18 sectors per
// track. A reset on a unit with no drive succeeds, but a read there times out. Set media type with
// cylinder 79 and 36 sectors asks for a 2.88 meg layout.
const StatusCase kStatusCases[] = {
    {"read of a good sector", NoChange, kFunctionRead, 0, 3, 0, 5, 1, kStatusOk},
    {"reset of a unit without a drive", NoChange, kFunctionReset, 2, 0, 0, 1, 1, kStatusOk},
    {"unknown function", NoChange, kUnknownFunction, 0, 0, 0, 1, 1, kStatusBadCommand},
    {"read of nothing", NoChange, kFunctionRead, 0, 3, 0, 5, 0, kStatusBadCommand},
    {"unformatted track", UnformatTrack, kFunctionRead, 0, 3, 0, 5, 1, kStatusAddressMarkNotFound},
    {"ID without data field", DropDataField, kFunctionRead, 0, 3, 0, 5, 1, kStatusAddressMarkNotFound},
    {"write to ID without data field", DropDataField, kFunctionWrite, 0, 3, 0, 5, 1,
     kStatusAddressMarkNotFound},
    {"write to a protected disk", ProtectDisk, kFunctionWrite, 0, 3, 0, 5, 1, kStatusWriteProtected},
    {"format on a protected disk", ProtectDisk, kFunctionFormatTrack, 0, 3, 0, 1, 1, kStatusWriteProtected},
    {"verify on a protected disk", ProtectDisk, kFunctionVerify, 0, 3, 0, 5, 1, kStatusOk},
    {"sector past the last one", NoChange, kFunctionRead, 0, 3, 0, 19, 1, kStatusSectorNotFound},
    {"sector 0", NoChange, kFunctionRead, 0, 3, 0, 0, 1, kStatusSectorNotFound},
    {"ID naming another cylinder", StampForeignCylinder, kFunctionRead, 0, 3, 0, 5, 1, kStatusSectorNotFound},
    {"set media type the drive has not", NoChange, kFunctionSetMediaType, 0, 79, 0, 36, 0,
     kStatusMediaTypeNotSupported},
    {"set media type the disk does not take", PutHighDensityDiskInB, kFunctionSetMediaType, 1, 79, 0, 36, 0,
     kStatusMediaTypeNotSupported},
    {"read with a CRC error", SpoilCrc, kFunctionRead, 0, 3, 0, 5, 1, kStatusCrcError},
    {"verify with a CRC error", SpoilCrc, kFunctionVerify, 0, 3, 0, 5, 1, kStatusCrcError},
    {"data field shorter than the sector", ShortenData, kFunctionRead, 0, 3, 0, 5, 1, kStatusCrcError},
    {"seek to the last cylinder the drive reaches, unformatted", NoChange, kFunctionRead, 0, 84, 0, 1, 1,
     kStatusAddressMarkNotFound},
    {"read beyond the cylinders the drive reaches", NoChange, kFunctionRead, 0, 85, 0, 1, 1,
     kStatusSeekFailure},
    {"format beyond the cylinders the drive reaches", NoChange, kFunctionFormatTrack, 0, 85, 0, 1, 1,
     kStatusSeekFailure},
    {"format of a density the disk does not take", PutDoubleDensityDisk, kFunctionFormatTrack, 0, 3, 0, 1, 1,
     kStatusAddressMarkNotFound},
    {"read on a unit without a drive", NoChange, kFunctionRead, 2, 0, 0, 1, 1, kStatusTimeout},
    {"read on a unit past the last", NoChange, kFunctionRead, 7, 0, 0, 1, 1, kStatusTimeout},
    {"read on a drive without a disk", NoChange, kFunctionRead, 1, 0, 0, 1, 1, kStatusTimeout},
    {"format on a drive without a disk", NoChange, kFunctionFormatTrack, 1, 0, 0, 1, 1, kStatusTimeout},
    {"set media type on a drive without a disk", NoChange, kFunctionSetMediaType, 1, 79, 0, 18, 0,
     kStatusTimeout},
};

TEST(DisketteStatus, EachFailureAnswersItsStatusWithCarryAndInTheDataArea) {
    for (const StatusCase& c : kStatusCases) {
        // SCOPED_TRACE tags every failure with the case text. A new machine for each case keeps
        // one case's damage from reaching the next.
        SCOPED_TRACE(c.what);
        DisketteMachine machine;
        c.prepare(machine);
        const Registers result = machine.Int13(c.function, c.unit, c.cylinder, c.head, c.sector, c.count);
        EXPECT_EQ(result.ah(), c.status);
        EXPECT_EQ(result.carry(), c.status != kStatusOk);
        EXPECT_EQ(machine.bios.memory().ReadByte(kDisketteStatus), c.status);
    }
}

TEST(DisketteStatus, DataAreaKeepsOnlyTheLastStatus) {
    DisketteMachine machine;
    // Unit 2 has no drive, so this first call leaves the timeout status in the data area.
    machine.Int13(kFunctionRead, 2);
    ASSERT_EQ(machine.bios.memory().ReadByte(kDisketteStatus), kStatusTimeout);
    // A good read that follows must replace it with kStatusOk.
    const Registers result = machine.Int13(kFunctionRead, 0, 0, 0, 1, 1);
    EXPECT_FALSE(result.carry());
    EXPECT_EQ(machine.bios.memory().ReadByte(kDisketteStatus), kStatusOk);
}

}  // namespace
}  // namespace duvo::bios
