#pragma once

#include <linux/fd.h>

#include <optional>

#include "platform/floppy/drive_kind.h"
#include "platform/floppy/host_drive.h"

namespace duvo::floppy {

// What the floppy driver is told to format one track: the disk's geometry (FDSETPRM) and the track
// (FDFMTTRK).
struct DriverTrackFormat {
    floppy_struct geometry{};
    format_descr track{};
};

// The driver's request for the track in a drive of the kind; none when the driver cannot lay it down.
// The driver numbers the sectors 1..n, 512 bytes each, in an interleave of its own choosing, and
// reaches cylinders 0..79 (0..39 on a 40-track disk). It fills the sectors with F6h whatever fill byte
// was asked for: only what is written to them later is ever read.
std::optional<DriverTrackFormat> DriverTrackFormatOf(const TrackLayout& layout, DriveKind kind);

}  // namespace duvo::floppy
