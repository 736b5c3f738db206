#pragma once

#include "app/program.h"
#include "format/bad_track_map.h"
#include "format/format_request.h"
#include "platform/user/dialog.h"

namespace duvo::format {

// The event log's checkpoints of the track work.
inline constexpr int kEventStatusBoxPrepared = 3;
inline constexpr int kEventDriveLocked = 4;
inline constexpr int kEventTestFormat = 5;
inline constexpr int kEventCylinderOneProbed = 6;
inline constexpr int kEventTrackLoop = 7;
inline constexpr int kEventTracksDone = 8;

// How laying down the tracks ended.
enum class TrackWorkEnd {
    kDone,           // every track formatted; the drive is still locked for the volume writer
    kDiskProblem,    // the test format or the probe failed; the drive is unlocked and the user told
    kFormatStopped,  // Esc, or a track that would not format; unlocked, told, nothing more to do
};

// Shows the StatusBox, locks the drive, sets the engine up for the request's type and the base media
// type, test-formats cylinder 0 and probes cylinder 1 (setting XVerify to 0 when it reads back), then
// formats every track of the request, verifying and re-formatting as the options and settings say.
// Tracks that still fail verification are marked in `badTracks`.
TrackWorkEnd FormatTracks(app::Program& program, const FormatRequest& request, user::Dialog& statusBox,
                          BadTrackMap& badTracks);

}  // namespace duvo::format
