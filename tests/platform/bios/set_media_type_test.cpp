#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_machine.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/floppy/media_file.h"
#include "support/temp_folder.h"

namespace duvo::bios {
namespace {

using fixtures::DisketteMachine;
using floppy::Density;
using floppy::DriveKind;

// Set media type for format: CH and CL bits 6-7 the last cylinder, CL bits 0-5 the sectors per track.
Registers SetMediaType(Bios& bios, std::uint8_t unit, int lastCylinder, int sectorsPerTrack) {
    Registers registers;
    registers.setAh(kFunctionSetMediaType);
    registers.setCh(static_cast<std::uint8_t>(lastCylinder));
    registers.setCl(static_cast<std::uint8_t>((lastCylinder >> 2 & 0xC0) | sectorsPerTrack));
    registers.setDl(unit);
    bios.Interrupt(kVectorDiskette, registers);
    return registers;
}

struct MediaTypeCase {
    DriveKind drive;
    Density disk;  // the highest density the disk in the drive takes
    int lastCylinder;
    int sectorsPerTrack;
    std::uint8_t status;
    Density selected;  // when the status is ok
};

const MediaTypeCase kMediaTypeCases[] = {
    {DriveKind::k360, Density::Double, 39, 9, kStatusOk, Density::Double},        // 360 k
    {DriveKind::k360, Density::Double, 79, 9, kStatusMediaTypeNotSupported, {}},  // 80 cylinders on 40
    {DriveKind::k720, Density::Double, 79, 9, kStatusOk, Density::Double},        // 720 k
    {DriveKind::k720, Density::High, 79, 18, kStatusMediaTypeNotSupported, {}},   // 1.44 meg in 720 k drive
    {DriveKind::k1200, Density::High, 39, 9, kStatusOk, Density::Double},         // 360 k in 1.2 meg drive
    {DriveKind::k1200, Density::High, 79, 15, kStatusOk, Density::High},          // 1.2 meg
    {DriveKind::k1200, Density::High, 79, 18, kStatusMediaTypeNotSupported, {}},  // no 1.44 meg on 5.25 inch
    {DriveKind::k1440, Density::High, 79, 9, kStatusOk, Density::Double},         // 720 k in 1.44 meg drive
    {DriveKind::k1440, Density::High, 79, 18, kStatusOk, Density::High},          // 1.44 meg
    {DriveKind::k1440, Density::High, 79, 36, kStatusMediaTypeNotSupported, {}},  // no 2.88 meg here
    {DriveKind::k1440, Density::Double, 79, 18, kStatusMediaTypeNotSupported, {}},  // 1.44 meg on a DD disk
    {DriveKind::k1440, Density::High, 79 + 256, 18, kStatusMediaTypeNotSupported, {}},  // CL bit 6 counts
    {DriveKind::k2880, Density::Extra, 79, 9, kStatusOk, Density::Double},  // 720 k in 2.88 meg drive
    {DriveKind::k2880, Density::Extra, 79, 18, kStatusOk, Density::High},   // 1.44 meg in 2.88 meg drive
    {DriveKind::k2880, Density::Extra, 79, 36, kStatusOk, Density::Extra},  // 2.88 meg
    {DriveKind::k2880, Density::High, 79, 36, kStatusMediaTypeNotSupported, {}},   // 2.88 meg on an HD disk
    {DriveKind::k2880, Density::Extra, 79, 21, kStatusMediaTypeNotSupported, {}},  // no such media type
};

TEST(SetMediaType, SelectsTheDensityOfEachMediaTypeAndHandsOutItsTable) {
    for (const MediaTypeCase& c : kMediaTypeCases) {
        SCOPED_TRACE(floppy::DriveKindCode(c.drive) + " drive, " + std::to_string(c.lastCylinder) + "/" +
                     std::to_string(c.sectorsPerTrack));
        floppy::FloppyDrive drive(c.drive);
        drive.Insert(floppy::Medium(c.disk));
        Bios bios({&drive, nullptr, nullptr, nullptr});
        Registers result = SetMediaType(bios, 0, c.lastCylinder, c.sectorsPerTrack);
        ASSERT_EQ(result.ah(), c.status);
        EXPECT_EQ(result.carry(), c.status != kStatusOk);
        if (c.status != kStatusOk) continue;

        // The table handed out describes the media type; formatting through it lays down that density.
        const FarPointer table{result.es, result.di};
        const DisketteParameters parameters = ReadDisketteParameters(bios.memory(), table);
        EXPECT_EQ(parameters.endOfTrack, c.sectorsPerTrack);
        EXPECT_EQ(parameters.sizeCode, 2);
        SetVector(bios.memory(), kVectorDisketteParameters, table);
        result.setAh(kFunctionFormatTrack);
        result.setAl(1);
        result.cx = 0x0001;  // cylinder 0, sector 1
        result.es = 0x2000;
        result.bx = 0;
        bios.memory().WriteDword(0x20000, 0x02010000);  // C 0, H 0, R 1, N 2
        bios.Interrupt(kVectorDiskette, result);
        ASSERT_EQ(result.ah(), kStatusOk);
        EXPECT_EQ(drive.medium()->At(0, 0).density, c.selected);
    }
}

// A 1.44 meg disk whose cylinder 0 side 0 is formatted 720 k style, the rest 1.44 meg style.
struct MixedDiskMachine : DisketteMachine {
    MixedDiskMachine() {
        EXPECT_EQ(SetMediaType(bios, 0, 79, 9).ah(), kStatusOk);
        FillBuffer({0, 0, 1, 2});
        EXPECT_EQ(Int13(kFunctionFormatTrack, 0, 0, 0, 1, 1).ah(), kStatusOk);
    }
};

TEST(DensityDetection, FixedDensityReadsOnlyItsOwnRecordingUntilReset) {
    MixedDiskMachine machine;
    EXPECT_EQ(machine.diskA().At(0, 0).density, Density::Double);
    // Fixed at DD by the format: HD tracks show no address marks.
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 1, 0, 1, 1).ah(), kStatusAddressMarkNotFound);

    ASSERT_EQ(SetMediaType(machine.bios, 0, 79, 18).ah(), kStatusOk);
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 0, 0, 1, 1).ah(), kStatusAddressMarkNotFound);
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 1, 0, 1, 1).ah(), kStatusOk);

    EXPECT_EQ(machine.Int13(kFunctionReset, 0).ah(), kStatusOk);
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 0, 0, 1, 1).ah(), kStatusOk);
    EXPECT_EQ(machine.BufferBytes(512), std::vector<std::uint8_t>(512, 0xF6));
    // Found again the other way, for writes and verifies too.
    machine.FillBuffer(std::vector<std::uint8_t>(512, 0x33));
    EXPECT_EQ(machine.Int13(kFunctionWrite, 0, 1, 0, 1, 1).ah(), kStatusOk);
    EXPECT_EQ(machine.Int13(kFunctionVerify, 0, 0, 0, 1, 1).ah(), kStatusOk);
}

TEST(DensityDetection, FormatAfterDetectionLaysDownTheDetectedDensity) {
    MixedDiskMachine machine;
    machine.Int13(kFunctionReset, 0);
    ASSERT_EQ(machine.Int13(kFunctionRead, 0, 0, 0, 1, 1).ah(), kStatusOk);
    machine.FillBuffer({5, 1, 1, 2});
    ASSERT_EQ(machine.Int13(kFunctionFormatTrack, 0, 5, 1, 1, 1).ah(), kStatusOk);
    EXPECT_EQ(machine.diskA().At(5, 1).density, Density::Double);
}

TEST(DensityDetection, ChangeOfDiskUnfixesTheDensity) {
    MixedDiskMachine machine;
    floppy::Medium disk = *machine.driveA.medium();
    ASSERT_TRUE(machine.driveA.Eject().ok());
    machine.driveA.Insert(std::move(disk));
    // The first request after the change simply works.
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 1, 0, 1, 1).ah(), kStatusOk);
}

TEST(DensityDetection, RecordingTheDriveCannotReadStaysUnreadable) {
    DisketteMachine machine;
    machine.driveA.Insert(fixtures::FormattedDisk(Density::Extra, 36));
    EXPECT_EQ(machine.Int13(kFunctionRead, 0, 0, 0, 1, 1).ah(), kStatusAddressMarkNotFound);
    machine.driveB.Insert(fixtures::FormattedDisk(Density::Extra, 36));
    EXPECT_EQ(machine.Int13(kFunctionRead, 1, 0, 0, 1, 1).ah(), kStatusOk);
}

// A format resets the drive again and again between its writes; a run killed after one of those
// resets must find the old disk in the file. The disk is written back when the operation ends.
TEST(DiskReset, LeavesTheDiskFileAsItWasUntilTheDiskIsSaved) {
    const test::TempFolder folder;
    DisketteMachine machine;
    ASSERT_TRUE(floppy::SaveMediumFile(fixtures::FormattedDisk(Density::High, 18), folder / "a.img").ok());
    const std::string old = test::ReadText(folder / "a.img");
    machine.driveA.Insert(fixtures::FormattedDisk(Density::High, 18), folder / "a.img");
    machine.FillBuffer(std::vector<std::uint8_t>(512, 0x42));
    ASSERT_EQ(machine.Int13(kFunctionWrite, 0, 0, 0, 2, 1).ah(), kStatusOk);
    ASSERT_TRUE(machine.driveA.dirty());

    EXPECT_EQ(machine.Int13(kFunctionReset, 0).ah(), kStatusOk);
    EXPECT_TRUE(machine.driveA.dirty());
    EXPECT_TRUE(test::ReadText(folder / "a.img") == old);

    ASSERT_TRUE(machine.driveA.Flush().ok());
    const std::string image = test::ReadText(folder / "a.img");
    ASSERT_EQ(image.size(), 1474560u);
    EXPECT_EQ(image.substr(512, 512), std::string(512, '\x42'));
    EXPECT_EQ(image[1024], 0);  // sector 3 starts with its own place: cylinder 0
}

}  // namespace
}  // namespace duvo::bios
