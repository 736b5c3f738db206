/*
 * Runs the track-by-track part of a format. It shows the status box, locks the drive and loads the
 * engine block with the type's sector numbering and geometry. It then test-formats cylinder 0 head
 * 0 and probes cylinder 1 head 1 before looping over every cylinder and head. Each track is
 * formatted, with zero/ones passes first for a secure format, then optionally verified and retried
 * up to the retry setting; a track that still fails is marked in the BadTrackMap while the loop
 * goes on. The kDiskProblem and kFormatStopped paths have already unlocked the drive, hidden the
 * box and shown an error; kDone leaves the drive locked for the volume writer.
 */
#include "format/format_tracks.h"

#include <cstdio>
#include <string>

#include "app/sound_cue.h"
#include "app/status_box.h"
#include "disk_formats/disk_type_table.h"
#include "engine/engine_block.h"
#include "engine/track_requests.h"
#include "format/format_messages.h"
#include "format/format_progress.h"

namespace duvo::format {

namespace {

namespace sb = app::status_box;

constexpr int kAttempts = 3;  // of the test format, the probe read and the presence read
constexpr int kSecureCycles = 4;
constexpr std::uint8_t kFillZero = 0x00;
constexpr std::uint8_t kFillOnes = 0xFF;
constexpr std::uint8_t kFillData = 0xF6;  // every cylinder but 0, whose sectors read as zeros

// The format states that abort the operation. A track that fails verification (state 1) is only
// marked in the BadTrackMap, which is all the volume writer needs of it.
constexpr int kStateInterrupted = 2;
constexpr int kStateFormatFailed = 3;

// The pattern must take exactly one int; the text is cut at 63 characters.
std::string Printed(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string CylinderHeadText(int cylinder, int head) {
    char text[48];
    std::snprintf(text, sizeof text, "Cylinder: %d   Head: %d", cylinder, head);
    return text;
}

// One format run: the request, the drive and the engine as they were set up.
class TrackWork {
  public:
    // Holds references, not copies, so the program, request, box and map must outlive the object;
    // FormatTracks runs it as a temporary. The unit, sector count and gap are read once, here.
    TrackWork(app::Program& program, const FormatRequest& request, user::Dialog& box, BadTrackMap& badTracks)
        : program_(program),
          request_(request),
          box_(box),
          badTracks_(badTracks),
          bridge_(program.machine->hostBridge()),
          unit_(bridge_.floppyDrives().At(request.drive)->biosUnit),
          sectorsPerTrack_(program.catalogue.SectorsPerTrack(request.diskType)),
          gap_(program.catalogue.FormatGap(request.diskType)) {}

    // The engine block must be pushed before any format call. The test format and the probe end
    // the run before the loop if the disk cannot be written.
    TrackWorkEnd Run() {
        PrepareStatusBox();
        bridge_.LockDrive(request_.drive);
        program_.LogEvent(kEventDriveLocked);
        bridge_.ResetBiosDrive(request_.drive);
        SetUpEngine();
        if (!TestFormat() || !ProbeCylinderOne()) return TrackWorkEnd::kDiskProblem;
        return TrackLoop();
    }

  private:
    void Line(int id, const std::string& text) { app::SetStatusLine(box_, id, text); }

    void PrepareStatusBox() {
        program_.LogEvent(kEventStatusBoxPrepared);
        Line(sb::kHint, "Press <Esc> to cancel format.");
        Line(sb::kPercent, "0%");
        Line(sb::kTypeName, disk_formats::DiskTypeName(request_.diskType));
        app::ShowStatusBar(box_, 0);
        Line(sb::kStep, "Initializing...");
        Line(sb::kDetail, "Data tables");
        Line(sb::kMediaErrors, "0 media errors");
        box_.Show(true);
        box_.Repaint();
        // A key pressed before the format began does not stop it.
        program_.driver.EscapePressed();
    }

    void SetUpEngine() {
        const disk_formats::TrackSectorOrder order = program_.catalogue.SectorOrderOf(request_.diskType);
        // Every address field is written: the type's sector numbers first, then zeros, so no
        // numbering left from an earlier type survives.
        for (int index = 0; index < engine::kAddressFieldCount; ++index) {
            const std::uint8_t number = index < order.count ? order.numbers[index] : 0;
            bridge_.block().SetAddressField(index, number, disk_formats::kSizeCode512);
        }
        engine::EngineBlockCopy& block = bridge_.block();
        block.Set(engine::BlockField::kSectorsPerTrack, static_cast<std::uint8_t>(sectorsPerTrack_));
        block.Set(engine::BlockField::kFormatGap, static_cast<std::uint8_t>(gap_));
        block.Set(engine::BlockField::kFillByte, 0);
        block.Set(engine::BlockField::kFormatUnit, unit_);
        block.Set(engine::BlockField::kHead, 0);
        block.Set(engine::BlockField::kCylinder, 0);
        block.Set(engine::BlockField::kSizeCode, disk_formats::kSizeCode512);
        // The block reaches the engine as a whole, only after all of its fields are set.
        bridge_.PushBlock();
        const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(request_.diskType);
        // The media type comes from the row's base geometry, not from the request's cylinder
        // count.
        engine::SetMediaType(bridge_, unit_, row.baseLastCylinder, row.baseSectorsPerTrack);
    }

    engine::EngineStatus Format(int cylinder, int head, std::uint8_t fill) {
        return bridge_.FormatTrack({.cylinder = static_cast<std::uint8_t>(cylinder),
                                    .head = static_cast<std::uint8_t>(head),
                                    .fill = fill,
                                    .sizeCode = disk_formats::kSizeCode512,
                                    .sectorsPerTrack = static_cast<std::uint8_t>(sectorsPerTrack_),
                                    .gap = static_cast<std::uint8_t>(gap_),
                                    .unit = unit_});
    }

    engine::WholeTrack Track(int cylinder, int head) const {
        return {cylinder, head, sectorsPerTrack_, unit_};
    }

    bool TestFormat() {
        program_.LogEvent(kEventTestFormat);
        engine::EngineStatus status = engine::kEngineOk;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // Each attempt starts from a cleared call frame, and a failed attempt resets the
            // drive; the last failing status is the one reported.
            engine::ClearCallFrame(bridge_.frame(), 0);
            status = Format(0, 0, kFillZero);
            if (status == engine::kEngineOk) return true;
            bridge_.ResetBiosDrive(request_.drive);
        }
        ReportDiskProblem(status);
        return false;
    }

    bool ProbeCylinderOne() {
        // This format's own status is ignored; only the read-back below decides.
        Format(1, 1, kFillZero);
        program_.LogEvent(kEventCylinderOneProbed);
        engine::EngineStatus status = engine::kEngineOk;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            status = engine::ReadTrack(bridge_, Track(1, 1));
            if (status == engine::kEngineOk) {
                // A readable probe turns off per-track verification for this and later runs,
                // because the setting lives in program settings.
                program_.settings.xVerify = 0;
                return true;
            }
            bridge_.ResetBiosDrive(request_.drive);
        }
        // With XVerify 1 every track is verified right after its format instead.
        if (program_.settings.xVerify == 1) return true;
        ReportDiskProblem(status);
        return false;
    }

    void ReportDiskProblem(engine::EngineStatus status) {
        StopWithError();
        // A write-protected disk gets its own message; any other status is shown with its code in
        // hexadecimal.
        program_.Message(status == engine::kEngineWriteProtected ? format_message::kWriteProtected
                                                                 : TargetProblemText(status),
                         format_message::kCaption, user::MessageBoxIcon::kError);
    }

    void StopWithError() {
        bridge_.UnlockDrive(request_.drive);
        program_.SoundCue(app::kCueError);
        box_.Show(false);
    }

    TrackWorkEnd TrackLoop() {
        program_.LogEvent(kEventTrackLoop);
        // Progress and the media error count are refreshed and Escape is polled before each track,
        // so a cancel takes effect between tracks, never in the middle of one.
        for (int cylinder = 0; cylinder < request_.cylinders; ++cylinder) {
            for (int head = 0; head < disk_formats::kHeads; ++head) {
                ShowPercentDone(box_, TrackLoopPercent(cylinder, request_.cylinders));
                Line(sb::kMediaErrors, Printed("(%d media errors)", badTracks_.Count()));
                if (program_.driver.EscapePressed()) return Stop(kStateInterrupted);
                if (!LayTrack(cylinder, head)) return Stop(kStateFormatFailed);
            }
        }
        return TrackWorkEnd::kDone;
    }

    // Formats, verifies and re-formats one track; false when it would not format.
    bool LayTrack(int cylinder, int head) {
        // Clearing first makes the map hold only this run's outcome for the track.
        badTracks_.Clear(head, cylinder);
        // A quick format lays down cylinders 0 and 1 only; the others keep their sectors.
        const bool formatted = !request_.quickFormat || cylinder < 2;
        // Attempts count from 0. With retry 2, a track is read at most three times before it is
        // marked bad.
        for (int attempt = 0;; ++attempt) {
            engine::EngineStatus status = engine::kEngineOk;
            if (formatted) status = FormatOnce(cylinder, head, attempt);
            // A track that will not format stops the whole loop with state 3 instead of being
            // marked.
            if (status != engine::kEngineOk) return false;
            if (!request_.verify) return true;
            Line(sb::kStep, "Verifying...");
            if (request_.quickFormat) Line(sb::kDetail, CylinderHeadText(cylinder, head));
            // At verify level 2 the track is written before it is read back.
            if (program_.settings.verifyLevel2) engine::WriteTrack(bridge_, Track(cylinder, head));
            status = engine::ReadTrack(bridge_, Track(cylinder, head));
            if (status == engine::kEngineOk) return true;
            if (attempt >= program_.settings.retry) break;
        }
        // A track that never read back is marked and the loop continues; SystemAreaDamaged in the
        // driver later decides whether the mark is fatal.
        badTracks_.Mark(head, cylinder);
        return true;
    }

    engine::EngineStatus FormatOnce(int cylinder, int head, int attempt) {
        Line(sb::kStep, "Formatting...");
        // Attempt 0 shows plain "Formatting..."; later attempts name their number and reset the
        // drive first.
        if (attempt > 0) {
            Line(sb::kStep, Printed("Formatting...Attempt #%d", attempt));
            bridge_.ResetBiosDrive(request_.drive);
        }
        Line(sb::kDetail, CylinderHeadText(cylinder, head));
        if (request_.secureFormat) {
            // Four zero/ones cycles come before the final format below, which the status line then
            // shows as cycle 5.
            for (int cycle = 1; cycle <= kSecureCycles; ++cycle) {
                Line(sb::kStep, Printed("Formatting...Cycle #%d", cycle));
                Format(cylinder, head, kFillZero);
                Format(cylinder, head, kFillOnes);
            }
            Line(sb::kStep, Printed("Formatting...Cycle #%d", kSecureCycles + 1));
        }
        engine::ClearCallFrame(bridge_.frame(), 0);
        engine::EngineStatus status = Format(cylinder, head, cylinder == 0 ? kFillZero : kFillData);
        // With XVerify 1, the verify status replaces the format status, so a track that formats
        // but fails to verify counts as a format failure and stops the loop.
        if (program_.settings.xVerify == 1) status = engine::VerifyTrack(bridge_, Track(cylinder, head));
        return status;
    }

    TrackWorkEnd Stop(int state) {
        StopWithError();
        if (state == kStateInterrupted) {
            // An interruption shows two boxes, an empty one and then kInterrupted; any other state
            // shows kUnrecoverable.
            program_.Message("", format_message::kCaption, user::MessageBoxIcon::kError);
            program_.Message(format_message::kInterrupted, format_message::kCaption,
                             user::MessageBoxIcon::kError);
        } else {
            program_.Message(format_message::kUnrecoverable, format_message::kCaption,
                             user::MessageBoxIcon::kError);
        }
        return TrackWorkEnd::kFormatStopped;
    }

    app::Program& program_;
    const FormatRequest& request_;
    user::Dialog& box_;
    BadTrackMap& badTracks_;
    engine::HostBridge& bridge_;
    // The BIOS unit of the chosen drive, taken from the drive table once.
    std::uint8_t unit_;
    int sectorsPerTrack_;
    int gap_;
};

}  // namespace

TrackWorkEnd FormatTracks(app::Program& program, const FormatRequest& request, user::Dialog& statusBox,
                          BadTrackMap& badTracks) {
    // The object lives only for this call; results reach the caller through the map reference and
    // the returned end.
    return TrackWork(program, request, statusBox, badTracks).Run();
}

}  // namespace duvo::format
