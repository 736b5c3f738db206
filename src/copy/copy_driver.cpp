/*
 * Runs one copy from "&Start copy" to its end. StartCopy checks that there is a machine and that
 * both chosen drives are in the table, then Copy builds a CopyRun from the settings. Copy picks
 * the temporary image on the "Via:" drive, or lets the user choose the output file, then probes
 * the units. ReadPhase runs first, except for a file-to-disk copy, and WritePhase follows when
 * ReadPhase returns kGoOn. Step E (EndCopy) closes every copy that WritePhase did not report as
 * finished.
 */
#include "copy/copy_driver.h"

#include "app/event_log.h"
#include "app/sound_cue.h"
#include "app/status_box.h"
#include "copy/copy_messages.h"
#include "copy/copy_run.h"
#include "copy/image_file_chooser.h"
#include "copy/via_drives.h"

namespace duvo::copy {

namespace {

// The box is created modeless on first use and kept in program.statusBox, so every later copy
// reuses the same dialog.
user::Dialog& StatusBoxOf(app::Program& program) {
    if (!program.statusBox) {
        program.statusBox = program.driver.CreateModeless(app::kStatusBoxTemplate,
                                                          program.Procedure(app::DO_GO), program.mainWindow);
    }
    return *program.statusBox;
}

// copyToFile is tested first, so when both flags are set the copy goes from disk to file.
CopyMode ModeOf(const app::Settings& settings) {
    if (settings.copyToFile) return CopyMode::kDiskToFile;
    if (settings.copyFromFile) return CopyMode::kFileToDisk;
    return CopyMode::kDiskToDisk;
}

// Existence means DOS could read the attributes; any failure of that call counts as no file.
bool FileExists(dos::Dos& dos, const std::string& path) {
    std::uint8_t attributes = 0;
    return dos.GetAttributes(path, attributes) == dos::kDosOk;
}

// The file a disk to image file copy writes; an existing one is replaced only when the user agrees.
bool ChooseOutput(CopyRun& run) {
    // Loops until a free name or an agreed overwrite; "No" brings the chooser back, and cancelling
    // the chooser returns false so the copy ends before any drive is touched.
    for (;;) {
        const std::optional<std::string> chosen = ChooseImageFile(run.program);
        if (!chosen) return false;
        dos::Dos& dos = run.program.machine->dos();
        if (!FileExists(dos, *chosen)) {
            run.imagePath = *chosen;
            return true;
        }
        run.program.SoundCue(app::kCueWarning);
        if (run.program.Message(Printed(copy_message::kOverwrite, chosen->c_str()), copy_message::kCaption,
                                user::MessageBoxIcon::kError,
                                user::MessageBoxButtons::kYesNo) == user::MessageBoxButton::kYes) {
            // The old file is removed so that the read phase creates a fresh one under the same
            // name.
            dos.Delete(*chosen);
            run.imagePath = *chosen;
            return true;
        }
    }
}

// Step E.
void EndCopy(CopyRun& run) {
    run.box.Show(false);
    app::SetStatusLine(run.box, app::status_box::kHint, "Press <Esc> to cancel format.");
    // imageMade is set only when the read phase created the image, so a file-to-disk copy never
    // removes the user's source image. Disk-to-disk removes the temporary image; disk-to-file
    // removes an output left by a failed read.
    if (run.imageMade) run.program.machine->dos().Delete(run.imagePath);
}

void Copy(app::Program& program) {
    const app::Settings& settings = program.settings;
    // Aggregate order: program, box, mode, advanced, source, target, an empty imagePath, imageMade
    // false, default geometry.
    CopyRun run{program,
                StatusBoxOf(program),
                ModeOf(settings),
                program.copyState.advanced,
                settings.copyFrom,
                settings.copyTo,
                {},
                false,
                {}};
    program.LogEvent(app::kLogCopyStart);
    if (run.mode == CopyMode::kDiskToDisk) {
        const std::optional<char> via = ViaDriveLetter(program.machine->dos(), settings.copyVia);
        // With no fixed disk chosen, the copy stops here, before any probe or image.
        if (!via) {
            run.Error(copy_message::kNoViaDrive);
            return;
        }
        run.imagePath = kTemporaryImage;
        // The template's drive letter is replaced, e.g. a via drive 'd' gives "d:\~dvo001.zdk".
        run.imagePath[0] = *via;
    }
    if (run.mode == CopyMode::kDiskToFile && !ChooseOutput(run)) return;
    engine::HostBridge& bridge = program.machine->hostBridge();
    const auto log = [&program](int event) { program.LogEvent(event); };
    bridge.ProbeUnit(run.source, log);
    // A copy within one drive probes that unit only once.
    if (run.target != run.source) bridge.ProbeUnit(run.target, log);

    // File-to-disk skips the read. A completed disk-to-file read returns kFinished, so the write
    // and step E are both skipped. Disk-to-disk goes on to WritePhase, which returns only kEnd, so
    // step E always follows and removes the temporary image.
    PhaseEnd end = run.mode == CopyMode::kFileToDisk ? PhaseEnd::kGoOn : ReadPhase(run);
    if (end == PhaseEnd::kGoOn) end = WritePhase(run);
    if (end != PhaseEnd::kFinished) EndCopy(run);
}

}  // namespace

void StartCopy(app::Program& program, user::Dialog& owner, int focus) {
    const app::Settings& settings = program.settings;
    // Without a machine, or with either index missing from the table, nothing runs and the focus
    // is left where it is.
    if (!program.machine || !program.floppyDrives().At(settings.copyFrom) ||
        !program.floppyDrives().At(settings.copyTo)) {
        return;
    }
    Copy(program);
    // The disks the copy wrote reach their files now, each all at once.
    program.EndOperation();
    owner.SetFocus(focus);
}

}  // namespace duvo::copy
