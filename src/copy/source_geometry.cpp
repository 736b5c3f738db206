/*
 * Turns a recognised source disk into the header of a standard copy, and builds the header of a
 * custom copy from the settings. RecogniseSource runs recognition on the source drive through
 * RecogniseDrive, which leaves its result in the program's shared recognition field. The header
 * then takes the found type, and a geometry either from fixed Macintosh values or from the DOS
 * boot sector. A disk it cannot describe is reported through the run's Error and yields no header.
 */
#include "copy/source_geometry.h"

#include "app/recognise_disk.h"
#include "copy/copy_messages.h"
#include "disk_formats/disk_type_table.h"
#include "recognition/boot_sector_geometry.h"
#include "recognition/disk_recognition.h"

namespace duvo::copy {

namespace {

using recognition::DiskKind;

constexpr int kMacCylinders = 80;
constexpr int kMacSectorsPerTrack = 18;
constexpr int kMostHeads = 2;
constexpr int kMostInHeader = 255;

std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace

const recognition::RecognitionResult& RecogniseDrive(app::Program& program, int floppyIndex) {
    recognition::RecognitionOptions options;
    options.detectNonDos = program.settings.detectNonDos != 0;
    int sectorSize = program.settings.sectorSize;
    // The returned reference is to program.recognition itself, so a later recognition replaces
    // what a caller still holds.
    app::RecogniseDisk(program, floppyIndex, options, sectorSize);
    return program.recognition;
}

std::optional<ImageHeader> RecogniseSource(CopyRun& run) {
    const recognition::RecognitionResult& found = RecogniseDrive(run.program, run.source);
    run.LogEvent(kEventSourceRecognised);
    ImageHeader header;
    // Set before the kind is known; for a Macintosh disk the other fields keep their defaults: 2
    // sides, size code 2 (512 bytes) and first sector 1 on each head, so 80 x 18 x 2 sectors.
    header.diskType = Byte(found.type);
    switch (found.kind) {
        case DiskKind::kMacintosh:
            header.cylinders = kMacCylinders;
            header.sectorsPerTrack = kMacSectorsPerTrack;
            return header;
        case DiskKind::kDos: {
            // A boot sector without tracks or heads, or with more than an image or a drive holds,
            // describes no disk this copy can read.
            const std::optional<recognition::BootSectorGeometry> geometry =
                recognition::BootGeometry(found.bootSector);
            // The 255 bounds match the one-byte header fields, which Byte would otherwise truncate
            // (256 cylinders would become 0). The type check keeps the type byte on a table row,
            // so Type() stays valid later.
            if (geometry && geometry->cylinders >= 1 && geometry->cylinders <= kMostInHeader &&
                geometry->heads <= kMostHeads && geometry->sectorsPerTrack <= kMostInHeader &&
                found.type < disk_formats::kDiskTypeCount) {
                header.sides = Byte(geometry->heads);
                header.cylinders = Byte(geometry->cylinders);
                header.sectorsPerTrack = Byte(geometry->sectorsPerTrack);
                return header;
            }
            break;
        }
        case DiskKind::kNonDos:
            run.Error(copy_message::kNonDos);
            return std::nullopt;
        case DiskKind::kXdf:
            run.Error(copy_message::kXdf);
            return std::nullopt;
        // Other kinds, and DOS disks that fail the checks above, all end with the not-recognisable
        // message.
        default:
            break;
    }
    run.Error(copy_message::kNotRecognisable);
    return std::nullopt;
}

// Values follow ImageHeader's field order. copySides is stored plus one (0 gives 1 side, 1 gives
// 2), and sectorSize goes in as the size code, not a byte count.
ImageHeader CustomImageHeader(const app::Settings& settings) {
    return {kImageMarker,
            Byte(disk_formats::kCustomType),
            Byte(settings.copySides + 1),
            Byte(settings.cylinders),
            Byte(settings.sectorSize),
            Byte(settings.sectors),
            Byte(settings.side0FirstSector),
            Byte(settings.side1FirstSector)};
}

}  // namespace duvo::copy
