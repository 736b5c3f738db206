#include "app/machine.h"

#include <utility>

#include "platform/drives/drive_letter.h"

namespace duvo::app {

namespace {

bios::DisketteServices::Drives FloppiesByUnit(drives::DriveMap& map) {
    bios::DisketteServices::Drives byUnit{};
    for (int unit = 0; unit < static_cast<int>(byUnit.size()); ++unit) byUnit[unit] = map.FloppyAtUnit(unit);
    return byUnit;
}

}  // namespace

Machine::Machine(drives::DriveMap driveMap)
    : driveMap_(std::move(driveMap)),
      bios_(FloppiesByUnit(driveMap_)),
      dos_(bios_, driveMap_),
      hostBridge_(bios_, [this](int driveNumber) {
          return static_cast<engine::DriveType>(dos_.DriveTypeOf(driveNumber));
      }) {
    // A new machine always has room for DOS; without it no drive would answer.
    dos_.Install();
}

std::vector<drives::DriveProblem> Machine::SaveChangedDisks() {
    if (released_) return {};
    dos_.CommitCache();
    return driveMap_.FlushAll();
}

std::vector<drives::DriveProblem> Machine::Release() {
    if (released_) return {};
    released_ = true;
    if (hostBridge_.started()) hostBridge_.Exit();
    // What DOS still holds of a floppy reaches the disk before the disk reaches its file.
    dos_.CommitCache();
    for (char letter : driveMap_.Letters()) {
        if (driveMap_.Floppy(letter)) dos_.ResetDrive(drives::DriveIndex(letter));
    }
    return driveMap_.FlushAll();
}

}  // namespace duvo::app
