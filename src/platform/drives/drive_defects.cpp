/*
 * Adds a defect to, or clears the defects of, the disk in a virtual floppy drive. Real host drives
 * and empty drives are refused. The drive is marked written only when the medium actually changed.
 */
#include <string>

#include "platform/drives/drive_letter.h"
#include "platform/drives/drive_map.h"

namespace duvo::drives {

namespace {

DriveMapResult Refused(std::string message) {
    return {DriveMapStatus::kFailed, std::move(message)};
}

}  // namespace

DriveMapResult DriveMap::AddDefect(char letter, const floppy::Defect& defect) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    floppy::Medium* medium = drive->floppy->medium();
    if (!medium) return Refused("There is no disk in " + DriveName(letter) + ".");
    // Both bounds are exclusive, and the message names the highest valid cylinder, kCylinders - 1.
    if (defect.cylinder >= floppy::Medium::kCylinders || defect.head >= floppy::Medium::kHeads) {
        return Refused("A disk has cylinders 0 to " + std::to_string(floppy::Medium::kCylinders - 1) +
                       " and heads 0 and 1.");
    }
    // The drive is left unmarked when `AddDefect` reports no change.
    if (medium->AddDefect(defect)) drive->floppy->MarkWritten();
    return {};
}

DriveMapResult DriveMap::ClearDefects(char letter) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    floppy::Medium* medium = drive->floppy->medium();
    if (!medium) return Refused("There is no disk in " + DriveName(letter) + ".");
    // With nothing to clear, the call succeeds without marking the drive.
    if (medium->defects().empty()) return {};
    medium->ClearDefects();
    drive->floppy->MarkWritten();
    return {};
}

}  // namespace duvo::drives
