// Interrupt 21h function 440Dh: generic IOCTL for block devices, category 08h.
#include "platform/dos/api/dos_function.h"
#include "platform/dos/device_parameters.h"
#include "platform/dos/dos_interrupts.h"

namespace duvo::dos {

namespace {

// Volume locking came with DOS 7; before it the requests fail and nothing changes.
constexpr int kFirstVersionWithLocks = 7;

// Fills the parameter block at DS:DX for the drive in BL, where 0 means the current drive and
// otherwise BL 1 gives drive 0. A fixed disk always reports its boot parameters. A floppy reports
// the defaults of its drive kind, unless the caller set the current-medium bit in the block's
// first byte; then the disk in the drive is read.
void GetDeviceParameters(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    const int drive = Bl(registers) == 0 ? dos.currentDrive() : Bl(registers) - 1;
    const bios::FarPointer block{registers.ds, registers.dx};
    const DosDriveType type = dos.DriveTypeOf(drive);
    if (type == DosDriveType::kNone) return Fail(registers, kDosInvalidDrive);
    const bool currentMedium = (bios.memory().ReadByte(block) & kSpecialCurrentMedium) != 0;

    if (type == DosDriveType::kFixed) {
        fat::BootParameters parameters;
        if (DosError error = dos.GetBootParameters(drive, parameters); error != kDosOk)
            return Fail(registers, error);
        // Cylinders are the total sectors over the sectors per cylinder, capped to 16 bits. With
        // 63 sectors and 16 heads there are 1008 per cylinder, so 2,000,000 sectors give 1984
        // cylinders, and 66,060,288 sectors or more all report 0xFFFF.
        const std::uint32_t perCylinder = std::uint32_t{parameters.sectorsPerTrack} * parameters.heads;
        const std::uint32_t cylinders = parameters.totalSectors / perCylinder;
        WriteDeviceParameters(bios.memory(), block, kDeviceTypeFixed, kAttributeNotRemovable,
                              static_cast<std::uint16_t>(cylinders > 0xFFFF ? 0xFFFF : cylinders),
                              parameters);
        return Succeed(registers);
    }

    const DefaultDeviceParameters& defaults = DefaultParametersOf(dos.FloppyAt(drive)->kind());
    if (!currentMedium) {
        // Attribute 0 leaves the drive marked removable; the parameters are those of the drive
        // kind, whatever disk is in it.
        WriteDeviceParameters(bios.memory(), block, defaults.deviceType, 0, defaults.cylinders, defaults.bpb);
        return Succeed(registers);
    }
    fat::BootParameters parameters;
    if (DosError error = dos.GetBootParameters(drive, parameters); error != kDosOk)
        return Fail(registers, error);
    // The device type stays the drive kind's while the geometry is the disk's: 2880 sectors with
    // 18 sectors per track and 2 heads give 80 cylinders.
    const std::uint32_t cylinders =
        parameters.totalSectors / (std::uint32_t{parameters.sectorsPerTrack} * parameters.heads);
    WriteDeviceParameters(bios.memory(), block, defaults.deviceType, 0, static_cast<std::uint16_t>(cylinders),
                          parameters);
    Succeed(registers);
}

}  // namespace

void ServeGenericIoctl(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    // Only the disk category is served; any other CH, and any CL not handled below, fails with
    // invalid function.
    if (registers.ch() != kIoctlCategoryDisk) return Fail(registers, kDosInvalidFunction);
    switch (registers.cl()) {
        case kIoctlGetDeviceParameters:
            return GetDeviceParameters(dos, bios, registers);
        case kIoctlLockPhysicalVolume:
            // BH the lock level and DX the permissions: every level shuts the others out alike.
            if (dos.version() < kFirstVersionWithLocks) return Fail(registers, kDosInvalidFunction);
            // Only BL is passed on to the lock, and the outcome reaches the registers through
            // Finish.
            return Finish(registers, dos.LockVolume(Bl(registers)));
        case kIoctlUnlockPhysicalVolume:
            // Unlock is refused on older versions just as lock is, so neither ever reaches the
            // volume there.
            if (dos.version() < kFirstVersionWithLocks) return Fail(registers, kDosInvalidFunction);
            return Finish(registers, dos.UnlockVolume(Bl(registers)));
        default:
            return Fail(registers, kDosInvalidFunction);
    }
}

}  // namespace duvo::dos
