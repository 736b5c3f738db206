#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/floppy/controller_result.h"
#include "platform/floppy/density.h"
#include "platform/floppy/drive_kind.h"
#include "platform/floppy/medium.h"

namespace duvo::floppy {

// Sectors to read, write or verify on a real drive, as a BIOS hands them to its controller: from
// `firstRecord` on, running on to head 1 at `endOfTrack` as a multi-track command does.
struct SectorRun {
    std::uint8_t cylinder = 0;
    std::uint8_t head = 0;    // the head that reads (0 or 1)
    std::uint8_t headId = 0;  // the head number the sector IDs carry
    std::uint8_t firstRecord = 1;
    std::uint8_t count = 1;
    std::uint8_t sizeCode = 2;
    std::uint8_t endOfTrack = 18;
    std::uint8_t gap = 0x1B;
    Density density = Density::High;
};

// One track to format, with the IDs to lay down in this physical order.
struct TrackLayout {
    std::uint8_t cylinder = 0;
    std::uint8_t head = 0;
    std::span<const SectorId> ids;
    std::uint8_t sizeCode = 2;
    std::uint8_t gap = 0x54;
    std::uint8_t fill = 0xF6;
    Density density = Density::High;
};

struct HostAnswer {
    ControllerResult result;
    std::uint8_t sectors = 0;  // transferred before the command ended
};

// A floppy drive of the host, opened after the safety checks. Its disk lives in the drive, not in
// this program: every command goes to the hardware and its answer comes back as the controller gave it.
class HostDrive {
  public:
    virtual ~HostDrive() = default;

    // The path it was opened by, for messages.
    virtual const std::string& device() const = 0;
    // The drive's kind when the driver tells it; false when it does not.
    virtual bool ReportsKind(DriveKind& out) const = 0;
    // Counts the changes of disk the drive has seen: its change line, as the BIOS sees it.
    virtual unsigned changeCount() = 0;

    virtual HostAnswer Read(const SectorRun& run, std::span<std::uint8_t> data) = 0;
    virtual HostAnswer Write(const SectorRun& run, std::span<const std::uint8_t> data) = 0;
    virtual HostAnswer Verify(const SectorRun& run) = 0;
    virtual HostAnswer FormatTrack(const TrackLayout& layout) = 0;
    // Resets the controller (or forgets what was read): the next command starts afresh.
    virtual void Reset() = 0;
};

}  // namespace duvo::floppy
