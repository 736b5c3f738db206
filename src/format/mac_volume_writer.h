#pragma once

#include <string_view>

#include "app/program.h"
#include "format/status_lines.h"
#include "disk_formats/hfs_clock.h"

namespace duvo::format {

// What the completion box says after a Macintosh format; a Macintosh volume gets no byte counts.
inline constexpr std::string_view kMacFormatDoneText =
    "\nMac HD disk formatting complete:\n   Remove disk from drive.";

// Turns the freshly formatted "1.44 meg (MAC)" disk in `drive` (an index into the FloppyDriveTable)
// into an empty HFS volume: the two boot blocks filled, the six templates at their places, the
// volume created and modified now by `clock`. Runs after the track loop with the drive locked and the
// TrackBuffer cleared; unlocks the drive at the end. The writes are not examined, and the bad tracks
// are not recorded in the volume. Then the format driver shows the completion: kMacFormatDoneText,
// cue 4 and the FormatDoneBox.
void WriteMacVolume(app::Program& program, int drive, StatusLines& status,
                    const disk_formats::LocalClock& clock = disk_formats::HostLocalClock);

}  // namespace duvo::format
