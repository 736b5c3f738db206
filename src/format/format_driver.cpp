#include "format/format_driver.h"

#include "app/disk_prompt.h"
#include "app/event_log.h"
#include "app/prompt_disk_text.h"
#include "app/sound_cue.h"
#include "app/status_box.h"
#include "disk_formats/disk_type_table.h"
#include "engine/track_requests.h"
#include "format/dos_volume_writer.h"
#include "format/format_messages.h"
#include "format/format_request_capture.h"
#include "format/format_statistics.h"
#include "format/format_tracks.h"
#include "format/mac_volume_writer.h"
#include "format/main_dialog.h"
#include "format/main_dialog_rules.h"
#include "format/old_format_look.h"
#include "format/status_box_lines.h"
#include "format/volume_writer_events.h"

namespace duvo::format {

namespace {

constexpr int kPresenceAttempts = 3;
constexpr int kPresenceSectors = 2;

// Only a drive without a disk stops here: an unformatted disk cannot be read, and is what a format
// is for.
FormatNext CheckDiskPresent(app::Program& program, const FormatRequest& request) {
    engine::HostBridge& bridge = program.machine->hostBridge();
    const engine::WholeTrack bootTrack{0, 0, kPresenceSectors,
                                       bridge.floppyDrives().At(request.drive)->biosUnit};
    for (int attempt = 0; attempt < kPresenceAttempts; ++attempt) {
        bridge.ResetBiosDrive(request.drive);
        const engine::EngineStatus status =
            engine::ReadTrack(bridge, bootTrack, engine::EngineDiskKind::kRetry);
        if (status == engine::kEngineOk) return FormatNext::kGoOn;
        if (status != engine::kEngineNotReady) continue;
        program.SoundCue(app::kCueError);
        if (!program.settings.noPrompt) return FormatNext::kPromptAgain;
        program.Message(format_message::kDriveNotReady, format_message::kCaption,
                        user::MessageBoxIcon::kError);
        return FormatNext::kEnd;
    }
    return FormatNext::kGoOn;
}

// The cylinders whose tracks hold the volume's own structures, which cannot be moved: cylinder 0 (boot
// sector, FATs, root directory), and for the Macintosh type cylinder 1 too.
bool SystemAreaDamaged(const FormatRequest& request, const BadTrackMap& badTracks) {
    const int systemCylinders = request.diskType == disk_formats::kMacType ? 2 : 1;
    for (int cylinder = 0; cylinder < systemCylinders; ++cylinder) {
        for (int head = 0; head < disk_formats::kHeads; ++head) {
            if (badTracks.IsBad(head, cylinder)) return true;
        }
    }
    return false;
}

// A disk whose system area failed verification gets no volume: it would be reported as good.
void StopOnDamagedSystemArea(app::Program& program, const FormatRequest& request, user::Dialog& statusBox) {
    program.machine->hostBridge().UnlockDrive(request.drive);
    program.LogEvent(kEventDriveUnlocked);
    statusBox.Show(false);
    FormatError(program, format_message::kSystemAreaDamaged);
}

// The volume on the freshly laid tracks, then the completion box.
void WriteVolume(app::Program& program, const FormatRequest& request, const BadTrackMap& badTracks,
                 user::Dialog& statusBox) {
    StatusBoxLines lines(statusBox);
    lines.SetStep(status_text::kWriting);
    program.machine->hostBridge().ClearTrackBuffer();
    std::string summary;
    if (request.diskType == disk_formats::kMacType) {
        WriteMacVolume(program, request.drive, lines);
        summary = kMacFormatDoneText;
    } else {
        WriteDosVolume(program, request, badTracks, program.recognition.bootSector, lines);
        summary = FormatStatisticsText(CollectFormatStatistics(program, request, badTracks));
    }
    program.SoundCue(app::kCueDone);
    app::FormatDoneBox(program, request.diskType, summary);
}

// From the insert-disk prompt to the end of one try.
FormatNext FormatOnce(app::Program& program, FormatRequest request, user::Dialog& statusBox) {
    const app::PromptKind kind = request.quickFormat ? app::PromptKind{app::PromptFor::kFormattedDisk}
                                                     : app::PromptKind{request.diskType};
    if (!program.settings.noPrompt && !app::DiskPrompt(program, kind)) return FormatNext::kEnd;
    program.machine->hostBridge().ResetDosDrive(request.drive);

    FormatNext next = LookAtOldFormat(program, request);
    if (next == FormatNext::kGoOn) next = CheckDiskPresent(program, request);
    if (next != FormatNext::kGoOn) return next;

    BadTrackMap badTracks;
    switch (FormatTracks(program, request, statusBox, badTracks)) {
        case TrackWorkEnd::kDone:
            program.LogEvent(kEventTracksDone);
            if (SystemAreaDamaged(request, badTracks)) {
                StopOnDamagedSystemArea(program, request, statusBox);
                return FormatNext::kEnd;
            }
            WriteVolume(program, request, badTracks, statusBox);
            return FormatNext::kEnd;
        case TrackWorkEnd::kDiskProblem:
            return AfterProblem(program);
        case TrackWorkEnd::kFormatStopped:
            break;
    }
    return FormatNext::kEnd;
}

user::Dialog& StatusBoxOf(app::Program& program) {
    if (!program.statusBox) {
        program.statusBox = program.driver.CreateModeless(app::kStatusBoxTemplate,
                                                          program.Procedure(app::DO_GO), program.mainWindow);
    }
    return *program.statusBox;
}

}  // namespace

void DoFormat(app::Program& program) {
    if (!program.machine || !program.mainDialog || !program.CurrentDrive()) return;
    user::Dialog& mainDialog = *program.mainDialog;
    program.LogEvent(app::kLogFormatStart);
    const FormatRequest request = CaptureFormatRequest(program, mainDialog);
    ShowTotalSize(program, mainDialog);
    // A volume whose FAT runs out before its clusters do would be damaged from the start. A quick
    // format's type and cylinders are the disk's, checked when it is found.
    if (!request.quickFormat &&
        !program.catalogue.FatDescribesEveryCluster(request.diskType, request.cylinders)) {
        FormatError(program,
                    TooManyCylindersText(request.cylinders, disk_formats::DiskTypeName(request.diskType)));
        return;
    }
    program.machine->hostBridge().ProbeUnit(request.drive,
                                            [&program](int event) { program.LogEvent(event); });

    user::Dialog& statusBox = StatusBoxOf(program);
    while (FormatOnce(program, request, statusBox) == FormatNext::kPromptAgain) {
    }
    mainDialog.SetFocus(main_dialog::kDoFormat);
    statusBox.Show(false);
}

}  // namespace duvo::format
