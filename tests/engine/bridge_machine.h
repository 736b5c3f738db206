#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fake_dos.h"
#include "engine/host_bridge.h"
#include "platform/bios/bios.h"
#include "platform/floppy/drive_kind.h"
#include "platform/floppy/floppy_drive.h"

namespace duvo::engine::fixtures {

// A host bridge over a BIOS with up to four floppy drives and the fake DOS. Floppy drives are added
// before Start.
struct BridgeMachine {
    // The drives at BIOS units 0..3; null: none there.
    explicit BridgeMachine(std::array<std::unique_ptr<floppy::FloppyDrive>, 4> units = {});

    // A floppy drive DOS knows at `letter`, of `kind`, on `unit`.
    void AddFloppy(char letter, floppy::DriveKind kind, std::uint8_t unit, std::uint8_t cacheStatus = 0);
    // What the platform says of a drive number.
    DriveType TypeOf(int drive) const;

    floppy::FloppyDrive* Drive(int unit) { return units[unit].get(); }
    // Logs events into the DOS log, so they show among the requests.
    EventSink EventsToLog() {
        return [this](int event) { dos.log.push_back("event " + std::to_string(event)); };
    }
    std::vector<std::uint8_t> TrackBufferBytes(std::size_t count) const;
    void FillTrackBuffer(std::size_t count, std::uint8_t value);

    std::array<std::unique_ptr<floppy::FloppyDrive>, 4> units;
    std::string removable;  // C: is a fixed disk, every other letter not given here no drive
    bios::Bios bios;
    FakeDos dos{bios};
    HostBridge bridge;
};

// A drive of `kind` holding a blank disk of the highest density it takes.
std::unique_ptr<floppy::FloppyDrive> DriveWithBlankDisk(floppy::DriveKind kind);

}  // namespace duvo::engine::fixtures
