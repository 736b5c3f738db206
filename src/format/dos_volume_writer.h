#pragma once

#include "app/program.h"
#include "format/bad_track_map.h"
#include "format/format_request.h"
#include "format/status_lines.h"
#include "recognition/recognition_result.h"

namespace duvo::format {

// Turns the freshly formatted disk of a DOS type into an empty FAT12 volume, after the track loop
// (format state 0 or 1), with the drive still locked, the TrackBuffer cleared and line 110 showing
// "Writing...": cylinder 0 cleared; the boot sector from its template, or, in a quick format with
// "Keep original boot block", from `diskBootSector` (the 515 bytes recognition read), with the type's
// parameter block; both FATs with the clusters of the bad tracks marked; the drive unlocked; then,
// through DOS, the media ID reset, the system files, the label and the media ID. No write is
// examined: DOS's own numbers tell the outcome afterwards.
// Then the format driver shows the completion: FormatStatisticsText(CollectFormatStatistics(...)),
// cue 4 and the FormatDoneBox.
void WriteDosVolume(app::Program& program, const FormatRequest& request, const BadTrackMap& badTracks,
                    const recognition::BootSectorCopy& diskBootSector, StatusLines& status);

}  // namespace duvo::format
