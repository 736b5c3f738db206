#pragma once

#include <vector>

#include "engine/host_bridge.h"
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/drives/drive_map.h"

namespace duvo::app {

// The PC the program runs on: the drives of the drive map, the BIOS over its floppy drives, DOS over
// all of them, and the host bridge that installs the disk engine. Built once at start-up; nothing is
// re-detected later.
class Machine {
  public:
    explicit Machine(drives::DriveMap driveMap);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    drives::DriveMap& driveMap() { return driveMap_; }
    const drives::DriveMap& driveMap() const { return driveMap_; }
    bios::Bios& bios() { return bios_; }
    dos::Dos& dos() { return dos_; }
    engine::HostBridge& hostBridge() { return hostBridge_; }
    const engine::HostBridge& hostBridge() const { return hostBridge_; }

    // At the end of a user's operation: what DOS holds of the floppies and every changed disk saved to
    // its file, each all at once. What could not be saved is returned, for the user.
    std::vector<drives::DriveProblem> SaveChangedDisks();

    // The host bridge's exit steps, then DOS's cached sectors and every changed disk saved to its file,
    // as at the end of a run.
    // What could not be saved is returned, for the user.
    std::vector<drives::DriveProblem> Release();

  private:
    drives::DriveMap driveMap_;
    bios::Bios bios_;
    dos::Dos dos_;
    engine::HostBridge hostBridge_;
    bool released_ = false;
};

}  // namespace duvo::app
