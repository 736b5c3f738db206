#pragma once

namespace duvo::format {

// The event log's checkpoints of the volume writers.
inline constexpr int kEventBootSectorWritten = 9;  // also: the Macintosh volume written
inline constexpr int kEventFatsWritten = 10;
inline constexpr int kEventSystemFilesDone = 11;
inline constexpr int kEventMediaIdWritten = 12;
inline constexpr int kEventDriveUnlocked = 13;

}  // namespace duvo::format
