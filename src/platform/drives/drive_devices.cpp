/*
 * Binds a drive letter to a real host floppy device. `MapDevice` refuses fixed disks, a device
 * already on another letter, and a new letter for which no BIOS unit remains. It does all of these
 * checks and opens the device before ejecting the old disk, creating the drive or recording
 * anything. `AttachDevice` settles the drive kind and hands the host drive over. `OpenDevice`
 * reopens the device from a drive's stored path.
 */
#include <algorithm>
#include <string>

#include "platform/drives/drive_letter.h"
#include "platform/drives/drive_map.h"
#include "platform/drives/floppy_units.h"
#include "platform/floppy/host_drive_open.h"

namespace duvo::drives {

namespace {

DriveMapResult Refused(std::string message) {
    return {DriveMapStatus::kFailed, std::move(message)};
}

}  // namespace

std::filesystem::path DriveMap::Device(char letter) const {
    const Drive* drive = Find(letter);
    // An unmapped letter, or a drive with no device, gives an empty path.
    return drive ? drive->device : std::filesystem::path{};
}

void DriveMap::AttachDevice(Drive& drive, std::unique_ptr<floppy::HostDrive> host,
                            std::optional<floppy::DriveKind> kind) {
    floppy::DriveKind told;
    // A kind the device reports wins over the caller's kind. With neither, the drive keeps the
    // kind it had.
    if (host->ReportsKind(told)) {
        drive.floppy->setKind(told);
    } else if (kind) {
        drive.floppy->setKind(*kind);
    }
    drive.floppy->AttachHost(std::move(host));
}

std::string DriveMap::OpenDevice(Drive& drive) {
    floppy::HostDriveOpening opening = floppy::OpenHostDrive(drive.device);
    // An empty string means the device opened and is attached. Otherwise the string is the refusal
    // text.
    if (!opening.drive) return opening.refusal;
    AttachDevice(drive, std::move(opening.drive), std::nullopt);
    return {};
}

DriveMapResult DriveMap::MapDevice(char letter, const std::filesystem::path& device,
                                   std::optional<floppy::DriveKind> kind) {
    if (!IsDriveLetter(letter)) return Refused("There is no drive letter " + std::string(1, letter) + ".");
    Drive* drive = Find(letter);
    if (drive && !drive->floppy) return Refused(DriveName(letter) + " is a fixed disk; remove it first.");
    // Normalised so that two spellings of one device path compare equal.
    const std::filesystem::path path = device.lexically_normal();
    for (char other : FloppyLetters()) {
        // `Find(other)` is never null here, because `FloppyLetters` lists only letters that hold a
        // floppy drive.
        if (other != letter && Find(other)->device == path)
            return Refused(path.string() + " is " + DriveName(other) + " already.");
    }
    if (!drive) {
        // Units are assigned over the sorted floppy letters including the new one. A single
        // `kNoUnit` means the new drive would leave some letter without a unit.
        std::string letters = FloppyLetters() + letter;
        std::sort(letters.begin(), letters.end());
        const std::vector<int> units = AssignFloppyUnits(letters);
        if (std::find(units.begin(), units.end(), kNoUnit) != units.end())
            return Refused(NoFloppyUnitMessage(letter));
    }

    // Everything that could refuse is asked before anything changes: the device, then the disk going out.
    floppy::HostDriveOpening opening = floppy::OpenHostDrive(path);
    if (!opening.drive) return Refused(opening.refusal);
    // Ejecting saves the old disk, and a failed save stops the mapping before anything changes.
    if (drive && drive->floppy->HasMedium()) {
        if (DriveMapResult ejected = EjectFrom(letter, *drive); !ejected.ok()) return ejected;
    }
    if (!drive) {
        drive = &drives_[DriveIndex(letter)].emplace();
        // A new drive starts as `k1440` until `AttachDevice` sets the kind the device or the
        // caller gives.
        drive->floppy = std::make_unique<floppy::FloppyDrive>(floppy::DriveKind::k1440);
    }
    drive->device = path;
    AttachDevice(*drive, std::move(opening.drive), kind);
    // Every key is recorded, since the drive may be new or may have changed from a virtual drive
    // to a real one.
    return Record(letter, {Key::kType, Key::kKind, Key::kDisk, Key::kProtect, Key::kDevice});
}

}  // namespace duvo::drives
