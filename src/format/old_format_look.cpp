#include "format/old_format_look.h"

#include "app/disk_info_box.h"
#include "app/sound_cue.h"
#include "disk_formats/boot_sector_layout.h"
#include "disk_formats/disk_type_table.h"
#include "format/bad_track_map.h"
#include "format/format_messages.h"
#include "platform/base/byte_order.h"
#include "recognition/disk_recognition.h"

namespace duvo::format {

namespace {

using recognition::DiskKind;

constexpr int kQuickFormatCylinders = 80;  // of a Macintosh disk

// The cylinders a DOS boot sector implies: total sectors / sectors per track / heads; 0 when it
// names no track or no head.
int BootSectorCylinders(const recognition::BootSectorCopy& sector) {
    const unsigned perTrack = base::LoadLe16(sector, disk_formats::kBpbSectorsPerTrack);
    const unsigned heads = base::LoadLe16(sector, disk_formats::kBpbHeads);
    if (perTrack == 0 || heads == 0) return 0;
    return static_cast<int>(base::LoadLe16(sector, disk_formats::kBpbTotalSectors) / perTrack / heads);
}

// A quick format takes over the disk's type and cylinders, when this program can lay them down.
FormatNext TakeOverDisk(app::Program& program, FormatRequest& request,
                        const recognition::RecognitionResult& found) {
    if (found.kind == DiskKind::kNothing) {
        FormatError(program, format_message::kNotFormatted);
        if (!program.settings.noPrompt) return FormatNext::kPromptAgain;
        FormatError(program, format_message::kDriveNotReady);
        return FormatNext::kEnd;
    }
    if (found.kind != DiskKind::kDos && found.kind != DiskKind::kMacintosh) {
        FormatError(program, format_message::kNotDosOrMac);
        return AfterProblem(program);
    }
    const int cylinders =
        found.kind == DiskKind::kDos ? BootSectorCylinders(found.bootSector) : kQuickFormatCylinders;
    // A boot sector without tracks, or with more cylinders than a drive reaches, cannot be laid down.
    if (cylinders < 1 || cylinders > BadTrackMap::kCylinders) {
        FormatError(program, format_message::kNoCylinderCount);
        return AfterProblem(program);
    }
    if (!program.catalogue.FatDescribesEveryCluster(found.type, cylinders)) {
        FormatError(program, TooManyCylindersText(cylinders, disk_formats::DiskTypeName(found.type)));
        return AfterProblem(program);
    }
    request.diskType = found.type;
    request.cylinders = cylinders;
    program.mainState.currentDiskType = found.type;
    return FormatNext::kGoOn;
}

// The information box until the user decides. The directory views come with the browsers; until then
// Yes goes on as No does.
FormatNext AskAboutOldFormat(app::Program& program, const recognition::RecognitionResult& found) {
    program.SoundCue(app::kCueWarning);
    const int answer = app::DiskInfoBox(program, found);
    const bool asksToGoOn = found.kind == DiskKind::kNonDos || found.kind == DiskKind::kXdf;
    if (asksToGoOn) return answer == user::kIdYes ? FormatNext::kGoOn : AfterProblem(program);
    return answer == user::kIdCancel ? AfterProblem(program) : FormatNext::kGoOn;
}

}  // namespace

FormatNext AfterProblem(const app::Program& program) {
    return program.settings.noPrompt ? FormatNext::kEnd : FormatNext::kPromptAgain;
}

FormatNext LookAtOldFormat(app::Program& program, FormatRequest& request) {
    if (!program.settings.detectOldFormat && !request.quickFormat) return FormatNext::kGoOn;
    app::Machine& machine = *program.machine;
    const recognition::RecognitionMachine recognition{machine.hostBridge(), machine.bios().memory(),
                                                      machine.dos(),
                                                      [&program](int event) { program.LogEvent(event); }};
    recognition::RecognitionOptions options;
    options.detectNonDos = program.settings.detectNonDos != 0;
    int sectorSize = disk_formats::kSizeCode512;
    recognition::RecognitionResult& found = program.recognition;
    recognition::Recognise(recognition, request.drive, options, sectorSize, found);
    program.LogEvent(kEventOldFormatRecognised);

    if (request.quickFormat) {
        const FormatNext next = TakeOverDisk(program, request, found);
        if (next != FormatNext::kGoOn) return next;
    }
    if (found.kind == DiskKind::kNothing) return FormatNext::kGoOn;
    if (program.settings.noPrompt && request.quickFormat) return FormatNext::kGoOn;
    return AskAboutOldFormat(program, found);
}

}  // namespace duvo::format
