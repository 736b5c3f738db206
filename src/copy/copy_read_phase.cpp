// The read phase: the source disk, track by track, into the image file.
#include <vector>

#include "app/disk_prompt.h"
#include "app/prompt_disk_text.h"
#include "app/sound_cue.h"
#include "app/status_box.h"
#include "copy/copy_messages.h"
#include "copy/copy_run.h"
#include "copy/image_file.h"
#include "copy/source_geometry.h"
#include "engine/track_requests.h"

namespace duvo::copy {

namespace {

namespace sb = app::status_box;

// Two sectors of cylinder 0, head 0 serve as a presence check; only "not ready" counts as an empty
// drive.
constexpr int kPresenceSectors = 2;

// The source prompt until the drive answers; false when the user cancels.
bool SourceInDrive(CopyRun& run) {
    engine::HostBridge& bridge = run.program.machine->hostBridge();
    for (;;) {
        // After each empty-drive answer the error cue sounds and the prompt appears again;
        // cancelling it ends the copy.
        if (!app::DiskPrompt(run.program, app::PromptFor::kCopySource)) return false;
        const engine::WholeTrack boot{0, 0, kPresenceSectors, bridge.floppyDrives().At(run.source)->biosUnit};
        if (engine::ReadTrack(bridge, boot, engine::EngineDiskKind::kRetry) != engine::kEngineNotReady)
            return true;
        run.program.SoundCue(app::kCueError);
    }
}

void PrepareStatusBox(CopyRun& run) {
    run.Line(sb::kPercent, "0%");
    app::ShowStatusBar(run.box, 0);
    run.Line(sb::kMediaErrors, "(SOURCE DISK)");
    run.Line(sb::kHint, "Press <Esc> to cancel copy.");
    run.Line(sb::kStep, run.mode == CopyMode::kDiskToFile ? "Reading to " + run.ShortPath() : "Reading...");
    // Discards an Esc pressed before the copy, so that it cannot stop the first track.
    run.program.driver.EscapePressed();
}

bool CreateImage(CopyRun& run, ImageFile& image) {
    FreeSpaceCheck space;
    // Create fills `space`; its required and available sizes go into the message together with the
    // image's drive letter.
    switch (image.Create(run.imagePath, run.geometry, space)) {
        case ImageCreateEnd::kCreated:
            run.imageMade = true;
            return true;
        case ImageCreateEnd::kNoSpace:
            run.Error(Printed(copy_message::kNoSpace, run.imagePath[0],
                              static_cast<unsigned long>(space.required),
                              static_cast<unsigned long>(space.available)));
            return false;
        case ImageCreateEnd::kCannotCreate:
            // Any other failure shares the common text: the temporary file for disk-to-disk,
            // otherwise the user's path.
            break;
    }
    run.Error(run.CannotOpenText());
    return false;
}

enum class LoopEnd { kDone, kInterrupted, kReadError, kImageError };

LoopEnd ReadTracks(CopyRun& run, ImageFile& image, TrackTransfer& transfer, TransferError& error) {
    // TrackFits has already checked that one track of this geometry fits the TrackBuffer.
    std::vector<std::uint8_t> track(TrackBytes(run.geometry));
    for (int cylinder = 0; cylinder < run.geometry.cylinders; ++cylinder) {
        for (int head = 0; head < run.geometry.sides; ++head) {
            run.Line(sb::kDetail, Printed("Cylinder: %d   Head: %d", cylinder, head));
            error = transfer.Read(cylinder, head);
            // A track that failed to read is stored with whatever the TrackBuffer holds.
            transfer.TakeTrack(track);
            // The track is appended before the read status is looked at, so a track that failed to
            // read is still stored first.
            if (!image.AppendTrack(track)) return LoopEnd::kImageError;
            run.ShowPercent(cylinder);
            // With ignoreErrors set, every failed track is stored and the copy goes on.
            if (run.program.settings.ignoreErrors) error.code = engine::kEngineOk;
            // Esc is polled on every track, even after an error, so a pending key is consumed; a
            // read error wins over Esc.
            const bool escape = run.program.driver.EscapePressed();
            if (error.code != engine::kEngineOk) return LoopEnd::kReadError;
            if (escape) return LoopEnd::kInterrupted;
        }
    }
    return LoopEnd::kDone;
}

}  // namespace

PhaseEnd ReadPhase(CopyRun& run) {
    if (!SourceInDrive(run)) return PhaseEnd::kEnd;
    app::Machine& machine = *run.program.machine;
    engine::HostBridge& bridge = machine.hostBridge();
    bridge.ResetDosDrive(run.source);
    if (run.advanced) {
        // An advanced copy takes its geometry from the settings without recognising the disk;
        // otherwise the recognised sizeCode is written back to the settings.
        run.geometry = CustomImageHeader(run.program.settings);
    } else {
        const std::optional<ImageHeader> found = RecogniseSource(run);
        if (!found) return PhaseEnd::kEnd;
        run.geometry = *found;
        run.program.settings.sectorSize = run.geometry.sizeCode;
    }
    // Custom geometries in particular can exceed the TrackBuffer.
    if (!run.TrackFits()) return PhaseEnd::kEnd;
    run.ShowType(run.advanced);
    PrepareStatusBox(run);

    ImageFile image(machine.dos());
    if (!CreateImage(run, image)) return PhaseEnd::kEnd;
    run.LogEvent(kEventImageCreated);
    run.box.Show(true);
    run.box.Repaint();
    // The source stays locked only while the tracks are read. The image is closed and the drive
    // unlocked on every loop outcome before any message appears.
    bridge.LockDrive(run.source);
    run.LogEvent(kEventSourceLocked);
    TrackTransfer transfer(bridge, machine.bios().memory(), run.source, run.geometry, run.advanced);
    transfer.SetUpEngine();
    TransferError error;
    const LoopEnd end = ReadTracks(run, image, transfer, error);
    image.Close();
    run.LogEvent(kEventImageClosed);
    bridge.UnlockDrive(run.source);
    run.LogEvent(kEventSourceUnlocked);
    run.box.Show(false);

    switch (end) {
        case LoopEnd::kDone:
            // A disk-to-disk copy goes on to the write phase, which reopens the closed image.
            return run.mode == CopyMode::kDiskToFile ? PhaseEnd::kFinished : PhaseEnd::kGoOn;
        case LoopEnd::kReadError:
            run.Error(Printed(copy_message::kReadError, static_cast<unsigned>(error.code), error.cylinder,
                              error.head, error.sector));
            break;
        case LoopEnd::kInterrupted:
            // The Esc that stopped the copy closes the empty box, so the real message stays.
            run.program.SoundCue(app::kCueError);
            run.program.Message("", copy_message::kCaption, user::MessageBoxIcon::kError);
            run.program.Message(copy_message::kReadInterrupted, copy_message::kCaption,
                                user::MessageBoxIcon::kError);
            break;
        case LoopEnd::kImageError:
            run.Error(run.CannotOpenText());
            break;
    }
    return PhaseEnd::kEnd;
}

}  // namespace duvo::copy
