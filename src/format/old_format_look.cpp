#include "format/old_format_look.h"

#include "app/recognise_disk.h"
#include "app/sound_cue.h"
#include "browse/disk_directory.h"
#include "disk_formats/disk_type_table.h"
#include "engine/track_requests.h"
#include "format/bad_track_map.h"
#include "format/format_messages.h"
#include "recognition/boot_sector_geometry.h"

namespace duvo::format {

namespace {

using recognition::DiskKind;

constexpr int kQuickFormatCylinders = 80;  // of a Macintosh disk

// The last track the boot sector claims reads. A boot sector may claim more than its disk holds; a quick
// format that believed it would write a volume larger than the disk.
bool DiskHoldsLastTrack(app::Program& program, const FormatRequest& request,
                        const recognition::BootSectorGeometry& geometry) {
    engine::HostBridge& bridge = program.machine->hostBridge();
    const engine::FloppyDriveEntry* drive = bridge.floppyDrives().At(request.drive);
    if (drive == nullptr) return false;
    bridge.block().Set(engine::BlockField::kSectorsPerTrack,
                       static_cast<std::uint16_t>(geometry.sectorsPerTrack));
    bridge.PushBlock();
    const engine::WholeTrack last{geometry.cylinders - 1, geometry.heads - 1, geometry.sectorsPerTrack,
                                  drive->biosUnit};
    return engine::VerifyTrack(bridge, last) == engine::kEngineOk;
}

// A quick format lays the type's own layout down over the disk's: the boot sector must describe that
// layout, on a disk that holds all of it.
FormatNext CheckDosLayout(app::Program& program, const FormatRequest& request, disk_formats::DiskType type,
                          const recognition::BootSectorGeometry& geometry) {
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(type);
    if (geometry.heads != disk_formats::kHeads || geometry.sectorsPerTrack != row.sectorsPerTrack) {
        FormatError(program, OtherLayoutText(geometry.sectorsPerTrack, geometry.heads,
                                             disk_formats::DiskTypeName(type)));
        return AfterProblem(program);
    }
    if (!DiskHoldsLastTrack(program, request, geometry)) {
        FormatError(program, DiskTooSmallText(geometry.cylinders));
        return AfterProblem(program);
    }
    return FormatNext::kGoOn;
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
    const bool dos = found.kind == DiskKind::kDos;
    const recognition::BootSectorGeometry geometry =
        dos ? recognition::BootGeometry(found.bootSector).value_or(recognition::BootSectorGeometry{0, 0, 0})
            : recognition::BootSectorGeometry{kQuickFormatCylinders, disk_formats::kHeads, 0};
    const int cylinders = geometry.cylinders;
    // A boot sector without tracks, or with more cylinders than a drive reaches, cannot be laid down.
    if (cylinders < 1 || cylinders > BadTrackMap::kCylinders) {
        FormatError(program, format_message::kNoCylinderCount);
        return AfterProblem(program);
    }
    // A DOS or Macintosh disk's type is a row of the table.
    const disk_formats::DiskType type{found.type};
    if (!program.catalogue.FatDescribesEveryCluster(type, cylinders)) {
        FormatError(program, TooManyCylindersText(cylinders, disk_formats::DiskTypeName(type)));
        return AfterProblem(program);
    }
    if (dos) {
        if (const FormatNext next = CheckDosLayout(program, request, type, geometry);
            next != FormatNext::kGoOn) {
            return next;
        }
    }
    request.diskType = type;
    request.cylinders = cylinders;
    program.mainState.currentDiskType = type;
    return FormatNext::kGoOn;
}

// The information box until the user decides; Yes to viewing the directory shows it and asks again.
FormatNext AskAboutOldFormat(app::Program& program, int drive, const recognition::RecognitionResult& found) {
    program.SoundCue(app::kCueWarning);
    const int answer = browse::DiskInfoBoxWithViews(program, drive);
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
    recognition::RecognitionOptions options;
    options.detectNonDos = program.settings.detectNonDos != 0;
    int sectorSize = disk_formats::kSizeCode512;
    app::RecogniseDisk(program, request.drive, options, sectorSize);
    const recognition::RecognitionResult& found = program.recognition;
    program.LogEvent(kEventOldFormatRecognised);

    if (request.quickFormat) {
        const FormatNext next = TakeOverDisk(program, request, found);
        if (next != FormatNext::kGoOn) return next;
    }
    if (found.kind == DiskKind::kNothing) return FormatNext::kGoOn;
    if (program.settings.noPrompt && request.quickFormat) return FormatNext::kGoOn;
    return AskAboutOldFormat(program, request.drive, found);
}

}  // namespace duvo::format
