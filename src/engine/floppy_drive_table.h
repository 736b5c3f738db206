#pragma once

#include <array>
#include <cstdint>

#include "platform/floppy/drive_kind.h"

namespace duvo::engine {

// One floppy drive as the rest of the program knows it.
struct FloppyDriveEntry {
    std::uint8_t dosDrive = 0;  // 0 = A:
    floppy::DriveKind driveKind = floppy::DriveKind::k360;
    std::uint8_t biosUnit = 0;          // 0 until the first unit probe
    std::uint8_t savedCacheStatus = 0;  // the disk cache's status for the drive at start-up
};

// The FloppyDriveTable: up to four removable drives in drive-letter order. Everything else names a
// floppy drive by its index here.
struct FloppyDriveTable {
    static constexpr int kMaxDrives = 4;

    std::array<FloppyDriveEntry, kMaxDrives> entries{};
    int count = 0;

    // Null for an index outside the table.
    FloppyDriveEntry* At(int index) { return index >= 0 && index < count ? &entries[index] : nullptr; }
    const FloppyDriveEntry* At(int index) const {
        return index >= 0 && index < count ? &entries[index] : nullptr;
    }
};

}  // namespace duvo::engine
