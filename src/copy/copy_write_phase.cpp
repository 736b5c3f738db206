// The write phase: the image file, track by track, onto the target disk, formatting it when needed.
#include <vector>

#include "browse/disk_directory.h"
#include "app/disk_prompt.h"
#include "app/prompt_disk_text.h"
#include "app/sound_cue.h"
#include "app/status_box.h"
#include "copy/copy_messages.h"
#include "copy/copy_run.h"
#include "copy/image_file.h"
#include "copy/image_file_chooser.h"
#include "copy/source_geometry.h"
#include "copy/target_format_setup.h"
#include "disk_formats/disk_type_table.h"
#include "engine/track_requests.h"

namespace duvo::copy {

namespace {

namespace sb = app::status_box;
using recognition::DiskKind;

// The same presence read as the read phase: only "not ready" means there is no disk.
constexpr int kPresenceSectors = 2;
constexpr std::size_t kProbeBytes = 1024;  // sectors 1 and 2 of cylinder 0, head 0

// The states the write phase moves between.
enum class Step { kChooseImage, kOpenImage, kPrepareTarget, kEnd };

engine::HostBridge& Bridge(CopyRun& run) {
    return run.program.machine->hostBridge();
}

std::uint8_t UnitOf(CopyRun& run) {
    // The target's BIOS unit, looked up in the table again on each call.
    return Bridge(run).floppyDrives().At(run.target)->biosUnit;
}

// W2: the image's header becomes the geometry.
bool OpenImage(CopyRun& run) {
    switch (ReadImageHeader(run.program.machine->dos(), run.imagePath, run.geometry)) {
        case ImageOpenEnd::kValid:
            // A valid header's sizeCode goes into the settings, then a geometry whose track
            // exceeds the TrackBuffer is refused.
            run.program.settings.sectorSize = run.geometry.sizeCode;
            return run.TrackFits();
        case ImageOpenEnd::kCannotOpen:
            run.Error(run.CannotOpenText());
            return false;
        case ImageOpenEnd::kNotValid:
            break;
    }
    run.Error(Printed(copy_message::kNotValid, run.imagePath.c_str()));
    return false;
}

// W3 .. W5: the target prompt, the presence read and a look at the target's old format. kPrepareTarget
// to go on, kOpenImage to start again from the image, kEnd when the user gave up.
Step TargetInDrive(CopyRun& run, int& targetType) {
    // The prompt is given the image's disk type; cancelling it ends the phase.
    if (!app::DiskPrompt(run.program, app::PromptFor::kCopyTarget, run.geometry.diskType)) return Step::kEnd;
    Bridge(run).ResetDosDrive(run.target);
    const engine::WholeTrack boot{0, 0, kPresenceSectors, UnitOf(run)};
    if (engine::ReadTrack(Bridge(run), boot, engine::EngineDiskKind::kRetry) == engine::kEngineNotReady) {
        run.program.SoundCue(app::kCueError);
        // An empty drive sends the run back to kOpenImage, which rereads the header and prompts
        // again.
        return Step::kOpenImage;
    }
    const recognition::RecognitionResult& found = RecogniseDrive(run.program, run.target);
    run.LogEvent(kEventTargetRecognised);
    // targetType is later compared with the image's diskType to decide whether to format.
    targetType = found.type;
    if (found.kind == DiskKind::kNothing || found.kind == DiskKind::kProbedNonDos)
        return Step::kPrepareTarget;
    const int answer = browse::DiskInfoBoxWithViews(run.program, run.target);
    if (found.kind == DiskKind::kNonDos || found.kind == DiskKind::kXdf) {
        // A non-DOS or XDF target goes on only on Yes; any other kind goes on unless the answer is
        // Cancel.
        return answer == user::kIdYes ? Step::kPrepareTarget : Step::kOpenImage;
    }
    return answer == user::kIdCancel ? Step::kOpenImage : Step::kPrepareTarget;
}

void PushAddressList(CopyRun& run, const TargetFormatSetUp& setUp) {
    engine::EngineBlockCopy& block = Bridge(run).block();
    // Every one of the kMaxSectorsPerTrack entries is set, then the whole block is pushed at once.
    for (int i = 0; i < disk_formats::kMaxSectorsPerTrack; ++i) {
        block.SetAddressField(i, setUp.addressList[i].sector, setUp.addressList[i].sizeCode);
    }
    Bridge(run).PushBlock();
}

engine::EngineStatus FormatTrack(CopyRun& run, const TargetFormatSetUp& setUp, int cylinder, int head) {
    // Cylinder, head and gap are narrowed to 8 bits for the request.
    return Bridge(run).FormatTrack({.cylinder = static_cast<std::uint8_t>(cylinder),
                                    .head = static_cast<std::uint8_t>(head),
                                    .fill = setUp.fill,
                                    .sizeCode = run.geometry.sizeCode,
                                    .sectorsPerTrack = run.geometry.sectorsPerTrack,
                                    .gap = static_cast<std::uint8_t>(setUp.gap),
                                    .unit = UnitOf(run)});
}

// One pass over the target from W6 to W12, with the image open. What comes next.
class TargetWriting {
  public:
    TargetWriting(CopyRun& run, ImageFile& image, int targetType)
        : run_(run),
          image_(image),
          custom_(run.advanced || run.geometry.diskType == disk_formats::kCustomType),
          format_(run.program.settings.format != 0 || custom_ || run.geometry.diskType != targetType),
          transfer_(Bridge(run), run.program.machine->bios().memory(), run.target, run.geometry, custom_) {}

    Step Run() {
        run_.Line(sb::kMediaErrors, "(TARGET DISK)");
        run_.Line(sb::kHint, "Press <Esc> to cancel copy.");
        run_.Line(sb::kPercent, "0% done");
        run_.ShowType(custom_);
        Bridge(run_).LockDrive(run_.target);
        run_.LogEvent(kEventTargetLocked);
        // The target is locked before the BIOS reset and the engine set-up.
        Bridge(run_).ResetBiosDrive(run_.target);
        transfer_.SetUpEngine();
        if (!PrepareTarget())
            return run_.mode == CopyMode::kFileToDisk ? Step::kChooseImage : Step::kOpenImage;
        run_.box.Show(true);
        run_.box.Repaint();
        // Discards an Esc pressed before writing begins.
        run_.program.driver.EscapePressed();
        const LoopEnd end = WriteTracks();
        run_.LogEvent(kEventTracksWritten);
        // The image is closed and the target unlocked on every loop outcome before Report shows
        // anything.
        image_.Close();
        Bridge(run_).UnlockDrive(run_.target);
        run_.box.Show(false);
        return Report(end);
    }

  private:
    enum class LoopEnd { kDone, kInterrupted, kWriteError, kImageEnds };

    // W8: formatted once, or probed by writing its first two sectors. False when the probe failed.
    bool PrepareTarget() {
        engine::EngineStatus status = engine::kEngineOk;
        // In the format branch status stays kEngineOk, so success rests on Rewind alone.
        if (format_) {
            setUp_ = BuildTargetFormatSetUp(run_.program.catalogue, run_.geometry, custom_,
                                            Bridge(run_).floppyDrives().At(run_.target)->driveKind);
            PushAddressList(run_, setUp_);
            engine::SetMediaType(Bridge(run_), UnitOf(run_), setUp_.mediaLastCylinder,
                                 setUp_.mediaSectorsPerTrack);
            run_.LogEvent(kEventMediaTypeSet);
            FormatTrack(run_, setUp_, 0, 0);
        } else {
            // The image's first 1024 bytes go into the buffer and are written as sectors 1 and 2
            // of cylinder 0, head 0.
            std::vector<std::uint8_t> probe(kProbeBytes, 0);
            image_.ReadTrack(probe);
            transfer_.PutTrack(probe);
            const engine::WholeTrack first{0, 0, kPresenceSectors, UnitOf(run_)};
            status = engine::WriteTrack(Bridge(run_), first, engine::EngineDiskKind::kRetry);
        }
        run_.LogEvent(kEventTargetPrepared);
        // Rewinding lets WriteTracks start again from the image's first track.
        if (status == engine::kEngineOk) return image_.Rewind();
        Bridge(run_).UnlockDrive(run_.target);
        run_.program.SoundCue(app::kCueError);
        image_.Close();
        // Write protection has its own text; any other status is shown in hex.
        run_.program.Message(status == engine::kEngineWriteProtected
                                 ? std::string(copy_message::kWriteProtected)
                                 : Printed(copy_message::kTargetProblem, static_cast<unsigned>(status)),
                             copy_message::kCaption, user::MessageBoxIcon::kError);
        return false;
    }

    LoopEnd WriteTracks() {
        std::vector<std::uint8_t> track(TrackBytes(run_.geometry));
        const std::string writing =
            run_.mode == CopyMode::kFileToDisk ? "Writing from " + run_.ShortPath() : "Writing...";
        for (int cylinder = 0; cylinder < run_.geometry.cylinders; ++cylinder) {
            // The percent is shown before each cylinder's heads, whereas the read phase updates it
            // after every track.
            run_.ShowPercent(cylinder);
            for (int head = 0; head < run_.geometry.sides; ++head) {
                run_.Line(sb::kDetail, Printed("Cylinder: %d   Head: %d", cylinder, head));
                if (format_) {
                    run_.Line(sb::kStep, "Formatting...");
                    // A custom set-up has its address list rebuilt for each head and pushed before
                    // that track is formatted.
                    if (setUp_.custom) {
                        RebuildAddressList(setUp_, run_.geometry, head);
                        PushAddressList(run_, setUp_);
                    }
                    FormatTrack(run_, setUp_, cylinder, head);
                }
                run_.Line(sb::kStep, writing);
                // Stale bytes of the TrackBuffer never reach the target.
                if (!image_.ReadTrack(track)) return LoopEnd::kImageEnds;
                transfer_.PutTrack(track);
                error_ = transfer_.Write(cylinder, head);
                // ignoreErrors clears every write failure, as in the read phase.
                if (run_.program.settings.ignoreErrors) error_.code = engine::kEngineOk;
                // As in the read phase, Esc is consumed on every track and a write error takes
                // precedence over it.
                const bool escape = run_.program.driver.EscapePressed();
                if (error_.code != engine::kEngineOk) return LoopEnd::kWriteError;
                if (escape) return LoopEnd::kInterrupted;
            }
        }
        return LoopEnd::kDone;
    }

    Step Report(LoopEnd end) {
        switch (end) {
            case LoopEnd::kDone:
                run_.program.SoundCue(app::kCueDone);
                return run_.program.Message(copy_message::kAnotherCopy, copy_message::kCaption,
                                            user::MessageBoxIcon::kQuestion,
                                            user::MessageBoxButtons::kYesNo) == user::MessageBoxButton::kYes
                           ? Step::kOpenImage
                           : Step::kEnd;
            case LoopEnd::kWriteError:
                run_.Error(Printed(copy_message::kWriteError, static_cast<unsigned>(error_.code),
                                   error_.cylinder, error_.head, error_.sector));
                break;
            case LoopEnd::kInterrupted:
                run_.program.SoundCue(app::kCueError);
                // As in the read phase, an empty box comes first.
                run_.program.Message("", copy_message::kCaption, user::MessageBoxIcon::kError);
                run_.program.Message(copy_message::kWriteInterrupted, copy_message::kCaption,
                                     user::MessageBoxIcon::kError);
                break;
            case LoopEnd::kImageEnds:
                run_.Error(Printed(copy_message::kImageEnds, run_.imagePath.c_str()));
                break;
        }
        // Every outcome except a Yes to another copy ends the phase.
        return Step::kEnd;
    }

    CopyRun& run_;
    ImageFile& image_;
    bool custom_;
    bool format_;
    TrackTransfer transfer_;
    TargetFormatSetUp setUp_;
    TransferError error_;
};

}  // namespace

PhaseEnd WritePhase(CopyRun& run) {
    // A file-to-disk copy starts at the chooser; the other modes already have imagePath from the
    // read phase.
    Step step = run.mode == CopyMode::kFileToDisk ? Step::kChooseImage : Step::kOpenImage;
    // TargetInDrive sets the real type before any TargetWriting pass uses it.
    int targetType = recognition::kNothingType;
    for (;;) {
        switch (step) {
            case Step::kChooseImage: {
                const std::optional<std::string> chosen = ChooseImageFile(run.program);
                if (!chosen) return PhaseEnd::kEnd;
                run.imagePath = *chosen;
                step = Step::kOpenImage;
                break;
            }
            case Step::kOpenImage:
                if (!OpenImage(run)) return PhaseEnd::kEnd;
                step = TargetInDrive(run, targetType);
                break;
            case Step::kPrepareTarget: {
                run.LogEvent(kEventImageOpened);
                // Each pass opens its own ImageFile for track data, scoped to this case; OpenImage
                // read only the header. TargetWriting closes it on every path.
                ImageFile image(run.program.machine->dos());
                if (!image.OpenTracks(run.imagePath)) {
                    run.Error(run.CannotOpenText());
                    return PhaseEnd::kEnd;
                }
                // The pass decides the next state: chooser, reopen, or end.
                step = TargetWriting(run, image, targetType).Run();
                break;
            }
            case Step::kEnd:
                return PhaseEnd::kEnd;
        }
    }
}

}  // namespace duvo::copy
