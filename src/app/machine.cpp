#include "app/machine.h"

#include <utility>

#include "platform/drives/drive_letter.h"
#include "platform/drives/floppy_units.h"

namespace duvo::app {

namespace {

bios::DisketteServices::Drives FloppiesByUnit(drives::DriveMap& map) {
    bios::DisketteServices::Drives byUnit{};
    for (int unit = 0; unit < static_cast<int>(byUnit.size()); ++unit) byUnit[unit] = map.FloppyAtUnit(unit);
    return byUnit;
}

// What the drive-type query answers for a drive number: the drive map's floppy drives are removable,
// its folders fixed disks.
engine::DriveType TypeOf(const drives::DriveMap& map, int driveNumber) {
    if (driveNumber < 0 || driveNumber >= drives::kDriveLetterCount) return engine::DriveType::kNone;
    std::optional<drives::DriveType> type = map.TypeOf(drives::DriveLetterAt(driveNumber));
    if (!type) return engine::DriveType::kNone;
    return *type == drives::DriveType::kFloppy ? engine::DriveType::kRemovable : engine::DriveType::kFixed;
}

}  // namespace

Machine::Machine(drives::DriveMap driveMap)
    : driveMap_(std::move(driveMap)),
      bios_(FloppiesByUnit(driveMap_)),
      hostBridge_(bios_, [this](int driveNumber) { return TypeOf(driveMap_, driveNumber); }) {}

std::vector<drives::DriveProblem> Machine::Release() {
    if (released_) return {};
    released_ = true;
    if (hostBridge_.started()) hostBridge_.Exit();
    return driveMap_.FlushAll();
}

}  // namespace duvo::app
