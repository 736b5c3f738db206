/*
 * Runs Analyze disk. It returns at once without a machine, a main dialog or a current drive.
 * Otherwise it logs, probes the drive's unit and, unless NoPrompt is set, asks for a formatted
 * disk. It then recognises the disk with the sector-size probe on and non-DOS detection as set,
 * and reports by the kind left in program.recognition: an error, an information message, or the
 * directory view.
 */
#include "format/analyze_disk.h"

#include <array>
#include <cstdio>

#include "app/disk_prompt.h"
#include "app/event_log.h"
#include "app/prompt_disk_text.h"
#include "app/recognise_disk.h"
#include "app/sound_cue.h"
#include "browse/disk_directory.h"
#include "disk_formats/disk_type_table.h"
#include "format/format_messages.h"

namespace duvo::format {

namespace {

using recognition::DiskKind;

// The sector sizes of the size codes 0 to 6, as the message shows them.
constexpr std::array<const char*, 7> kSectorSizeTexts = {" 128", " 256", " 512", "1024", "2048", "4096", "8192"};

void Inform(app::Program& program, const std::string& text) {
    program.Message(text, format_message::kCaption, user::MessageBoxIcon::kInformation);
}

// The size code indexes the text table, and a code outside 0 to 6 shows "?". For example, code 2
// shows " 512" and code 9 shows "?". snprintf cuts anything longer than the 96-byte buffer.
void NonDosMessage(app::Program& program, int sizeCode) {
    const bool known = sizeCode >= 0 && sizeCode < static_cast<int>(kSectorSizeTexts.size());
    char text[96];
    std::snprintf(text, sizeof text, analyze_message::kNonDos, known ? kSectorSizeTexts[sizeCode] : "?");
    Inform(program, text);
}

}  // namespace

void AnalyzeDisk(app::Program& program) {
    if (!program.machine || !program.mainDialog || !program.CurrentDrive()) return;
    const int drive = program.settings.defDrive;
    program.LogEvent(app::kLogAnalyzeStart);
    program.machine->hostBridge().ProbeUnit(drive, [&program](int event) { program.LogEvent(event); });
    // A cancelled prompt ends the analysis before recognition; the unit probe above has already
    // run either way.
    if (!program.settings.noPrompt && !app::DiskPrompt(program, app::PromptFor::kFormattedDisk)) return;

    recognition::RecognitionOptions options;
    options.probeSectorSize = true;
    options.detectNonDos = program.settings.detectNonDos != 0;
    app::RecogniseDisk(program, drive, options, program.settings.sectorSize);
    program.LogEvent(kEventAnalyzeRecognised);

    switch (program.recognition.kind) {
        case DiskKind::kNothing:
            FormatError(program, analyze_message::kNotRecognised);
            return;
        case DiskKind::kNonDos:
            // A plain non-DOS result first sets the stored sector size to the 512-byte code, so
            // the message shows that size.
            program.settings.sectorSize = disk_formats::kSizeCode512;
            NonDosMessage(program, program.settings.sectorSize);
            return;
        // A probed result shows the sector size as it now stands in the settings.
        case DiskKind::kProbedNonDos:
            NonDosMessage(program, program.settings.sectorSize);
            return;
        case DiskKind::kXdf:
            Inform(program, analyze_message::kXdf);
            return;
        case DiskKind::kDos:
        // DOS and Macintosh disks both have a directory to show.
        case DiskKind::kMacintosh:
            browse::ShowDiskDirectory(program, drive);
            return;
    }
}

}  // namespace duvo::format
