#include "format/dos_volume_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "disk_formats/boot_sector_layout.h"
#include "disk_formats/disk_type_table.h"
#include "engine/real_mode_requests.h"
#include "format/boot_image.h"
#include "format/fat_image.h"
#include "format/main_dialog.h"
#include "format/system_file_transfer.h"
#include "format/track_buffer_writer.h"
#include "format/volume_writer_events.h"
#include "platform/base/byte_order.h"
#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/api/dos_function.h"

namespace duvo::format {

namespace {

constexpr int kFirstVersionWithMediaId = 4;
constexpr std::uint16_t kSetMediaId = 0x6901;
constexpr int kBootSectorAndFatHead = 2;
constexpr std::size_t kLabelNameLength = 8;  // a label longer than a name goes on past a dot

// The request of function 6901h: information level, serial number, label, file-system type.
constexpr std::size_t kMediaIdSerial = 2;
constexpr std::size_t kMediaIdLabel = 6;
constexpr std::size_t kMediaIdFileSystem = 17;
constexpr std::size_t kMediaIdSize = 25;

struct DosVolume {
    app::Program& program;
    const FormatRequest& request;
    const disk_formats::DiskTypeRow& row;
    const engine::FloppyDriveEntry& drive;
    TrackBufferWriter& writer;
    StatusLines& status;
};

char DriveLetter(const engine::FloppyDriveEntry& drive) {
    return static_cast<char>('A' + drive.dosDrive);
}

// Boot sector, FATs and root directory all lie on cylinder 0: zero it whole.
void ClearCylinderZero(const DosVolume& volume) {
    const int sectors = volume.row.sectorsPerTrack;
    volume.writer.Fill(0, static_cast<std::uint32_t>(sectors * disk_formats::kBytesPerSector), 0);
    for (int head = 0; head < disk_formats::kHeads; ++head) {
        volume.writer.Write({.cylinder = 0, .head = head, .firstSector = 1, .count = sectors});
    }
}

BootImage MakeBootImage(const DosVolume& volume, const recognition::BootSectorCopy& diskBootSector) {
    BootImage image{};
    if (volume.request.quickFormat && volume.request.keepBootBlock) {
        std::copy(diskBootSector.begin(), diskBootSector.end(), image.begin());
        // Without the extended fields the label's and serial number's bytes are the old boot code.
        if (image[disk_formats::kBootExtendedSignatureOffset] == disk_formats::kBootExtendedSignature) {
            WriteVolumeIdentity(image, volume.request);
        }
    } else {
        const int dosVersion = volume.program.machine->hostBridge().dosMajorVersion();
        image = BuildBootImage(volume.program.settings, dosVersion, volume.request);
    }
    WriteParameterBlock(image, volume.request);
    return image;
}

// FAT 1 after the boot sector; FAT 2 after it, running on to head 1 where head 0 has no room.
void WriteFats(const DosVolume& volume, const BadTrackMap& badTracks) {
    const disk_formats::DosVolumeLayout& layout = volume.row.volume;
    const std::vector<std::uint8_t> fat =
        BuildFatImage(volume.request, BadClusters(volume.request, badTracks));
    volume.writer.Put(0, fat);
    volume.writer.Write({.cylinder = 0, .head = 0, .firstSector = 2, .count = layout.sectorsPerFat});
    volume.writer.Write(
        {.cylinder = 0, .head = 0, .firstSector = layout.fat2FirstSector, .count = layout.fat2OnHead0});
    if (layout.fat2OnHead1 > 0) {
        volume.writer.Write(
            {.cylinder = 0,
             .head = 1,
             .firstSector = 1,
             .count = layout.fat2OnHead1,
             .bufferOffset = static_cast<std::uint16_t>(layout.fat2OnHead0 * disk_formats::kBytesPerSector)});
    }
}

using LabelField = std::array<char, disk_formats::kBootLabelSize>;

LabelField LabelOf(const BootImage& image) {
    LabelField label;
    std::copy_n(image.begin() + disk_formats::kBootLabelOffset, label.size(), label.begin());
    return label;
}

// DOS function 6901h with the request in the TrackBuffer; DOS's answer is not examined.
void SetMediaId(const DosVolume& volume, std::uint32_t serial, const LabelField& label,
                const BootImage& image) {
    std::array<std::uint8_t, kMediaIdSize> request{};
    base::StoreLe32(request, kMediaIdSerial, serial);
    std::copy(label.begin(), label.end(), request.begin() + kMediaIdLabel);
    std::copy_n(image.begin() + disk_formats::kBootFileSystemTypeOffset,
                disk_formats::kBootFileSystemTypeSize, request.begin() + kMediaIdFileSystem);
    volume.writer.Put(0, request);

    engine::HostBridge& bridge = volume.program.machine->hostBridge();
    engine::ClearCallFrame(bridge.frame(), 0);
    bios::Registers registers = bridge.frame().registers();
    registers.ax = kSetMediaId;
    registers.bx = static_cast<std::uint16_t>(volume.drive.dosDrive + 1);
    registers.ds = bridge.trackBufferSegment();
    registers.dx = 0;
    bridge.frame().setRegisters(registers);
    bridge.InterruptOnOwnStack(dos::kVectorDos);
}

void CopySystemFiles(const DosVolume& volume) {
    const app::Settings& settings = volume.program.settings;
    if (!volume.request.includeSystem || settings.numBootFiles <= 0) return;
    volume.status.SetStep(status_text::kCopyingSystemFiles);
    for (int index = 0; index < std::min(settings.numBootFiles, app::kBootFileCount); ++index) {
        volume.status.SetDetail(settings.bootFiles[index]);
        TransferSystemFiles(volume.program, volume.request, index, volume.status);
    }
}

// DOS puts the label into the root directory, in upper case, from a file made with the label
// attribute. A label DOS refuses leaves the root without one; the media ID still labels the volume.
void CreateLabelFile(const DosVolume& volume) {
    if (!volume.request.includeLabel) return;
    volume.status.SetStep(status_text::kWriting);
    volume.status.SetDetail(status_text::kVolumeLabel);
    std::string path{DriveLetter(volume.drive), ':', '\\'};
    const std::string& label = volume.request.label;
    path += label.substr(0, kLabelNameLength);
    if (label.size() > kLabelNameLength) path += "." + label.substr(kLabelNameLength);
    dos::Dos& dos = volume.program.machine->dos();
    dos::DosHandle handle = 0;
    if (dos.Create(path, dos::kAttributeVolumeLabel, handle) == dos::kDosOk) dos.Close(handle);
}

// The next format gets the next serial number, shown in the main dialog's serial field.
void IncrementSerial(const DosVolume& volume) {
    if (!volume.request.includeSerial || volume.program.settings.incrementSerial == 0) return;
    const std::uint32_t next = volume.request.serial + 1;
    char text[16];
    std::snprintf(text, sizeof text, "%8.8lx", static_cast<unsigned long>(next));
    if (volume.program.mainDialog) volume.program.mainDialog->SetText(main_dialog::kSerial, text);
}

}  // namespace

void WriteDosVolume(app::Program& program, const FormatRequest& request, const BadTrackMap& badTracks,
                    const recognition::BootSectorCopy& diskBootSector, StatusLines& status) {
    if (!program.machine || !request.diskType.valid()) return;
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(request.diskType);
    engine::HostBridge& bridge = program.machine->hostBridge();
    const engine::FloppyDriveEntry* drive = bridge.floppyDrives().At(request.drive);
    if (!row.dos || drive == nullptr) return;
    TrackBufferWriter writer(bridge, program.machine->bios().memory(), drive->biosUnit);
    const DosVolume volume{program, request, row, *drive, writer, status};

    ClearCylinderZero(volume);
    const BootImage image = MakeBootImage(volume, diskBootSector);
    writer.Put(0, image);
    writer.Write({.cylinder = 0, .head = 0, .firstSector = 1, .count = kBootSectorAndFatHead});
    program.LogEvent(kEventBootSectorWritten);

    status.SetDetail(status_text::kFatSectors);
    WriteFats(volume, badTracks);
    program.LogEvent(kEventFatsWritten);
    bridge.UnlockDrive(request.drive);
    program.LogEvent(kEventDriveUnlocked);

    // DOS now sees the new disk. Its media ID starts with no serial number and the boot sector's label.
    SetMediaId(volume, 0, LabelOf(image), image);
    CopySystemFiles(volume);
    program.LogEvent(kEventSystemFilesDone);
    CreateLabelFile(volume);

    const bool dosHasMediaId = bridge.dosMajorVersion() >= kFirstVersionWithMediaId;
    if ((request.includeSerial || request.includeLabel) && dosHasMediaId) {
        status.SetDetail(status_text::kSerialNumber);
        SetMediaId(volume, request.includeSerial ? request.serial : 0, VolumeLabelField(request), image);
        program.LogEvent(kEventMediaIdWritten);
    }
    IncrementSerial(volume);
}

}  // namespace duvo::format
