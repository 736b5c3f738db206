/*
 * Builds a format test's own emulated program. The constructor makes floppy A: of one kind with a
 * new disk file, sets the DOS version and sends sound cues into the script transcript. It then
 * starts the host bridge, probes unit 0 and opens the main dialog. LayTracks then formats every
 * track through the host bridge and leaves the drive locked, which lets volume writers run on the
 * result. DiskBytes and SaveDiskImage read the medium back in raw image order for mtools checks.
 * So LayTracks comes before a volume write, and SaveDiskImage comes after it.
 */
#include "format/volume_writer_machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "format/main_dialog.h"
#include "disk_formats/disk_catalogue.h"
#include "disk_formats/disk_type_table.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/drives/drive_map.h"
#include "platform/sound/sound_setting.h"
#include "platform/sound/voice_note.h"

namespace duvo::format::test {

namespace {

constexpr std::uint8_t kCylinderZeroFill = 0x00;
constexpr std::uint8_t kDataFill = 0xF6;

}  // namespace

WriterMachine::WriterMachine(floppy::DriveKind kind, int dosVersion) {
    // Failures the script driver reports become test failures rather than passing unseen.
    driver_.OnFailure([](const std::string& failure) { ADD_FAILURE() << failure; });
    // The folder must exist before the drive map is loaded.
    std::filesystem::create_directory(home_ / "drive_c");
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(home_.path());
    drives::DriveMap& map = loaded.map;
    // A: is removed and added again, so it has the requested kind whatever the loaded map held.
    EXPECT_TRUE(map.Remove('A').ok());
    EXPECT_TRUE(map.AddFloppy('A', kind).ok());
    EXPECT_TRUE(map.CreateDisk('A', "writer-a.dti").ok());
    EXPECT_TRUE(map.SetDosVersion(dosVersion).ok());

    // Each played cue becomes a transcript line "sound " plus the note description. That places
    // cues in order among the message lines that tests compare.
    auto voices = sound::MakeSoundDriver({sound::SoundOutputKind::kTranscript, {}, true},
                                         [this](std::span<const sound::VoiceNote> notes) {
                                             driver_.transcript().Add("sound " + sound::DescribeNotes(notes));
                                         });
    program_ = std::make_unique<app::Program>(driver_, kernel::HomeDirectoryResult{home_.path(), {}},
                                              MainDialogShell(), std::move(voices));
    program_->logPath = home_ / "DUV4.LOG";
    program_->settings.beep = 7;
    program_->machine = std::make_unique<app::Machine>(std::move(map));
    // The test expects Start to return no value.
    EXPECT_FALSE(program_->machine->hostBridge().Start().has_value());
    program_->machine->hostBridge().ProbeUnit(0, {});
    program_->mainDialog =
        driver_.CreateModeless(kMainDialogTemplate, program_->Procedure(DODUV), program_->mainWindow);
}

// The program is released here, before its members and the temp folder are destroyed.
WriterMachine::~WriterMachine() {
    program_->Release();
}

void WriterMachine::LayTracks(const FormatRequest& request) {
    engine::HostBridge& bridge = program_->machine->hostBridge();
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(request.diskType);
    const std::uint8_t unit = bridge.floppyDrives().At(request.drive)->biosUnit;
    // The drive is locked and reset before the parameter block is programmed.
    bridge.LockDrive(request.drive);
    bridge.ResetBiosDrive(request.drive);

    const disk_formats::TrackSectorOrder order = program_->catalogue.SectorOrderOf(request.diskType);
    // Each slot's address field gets the sector number from the catalogue's order for this type,
    // so the track's sector order follows the catalogue.
    for (int index = 0; index < order.count; ++index) {
        bridge.block().SetAddressField(index, order.numbers[index], disk_formats::kSizeCode512);
    }
    const auto sectors = static_cast<std::uint8_t>(order.count);
    const auto gap = static_cast<std::uint8_t>(program_->catalogue.FormatGap(request.diskType));
    bridge.block().Set(engine::BlockField::kSectorsPerTrack, sectors);
    bridge.block().Set(engine::BlockField::kFormatGap, gap);
    bridge.block().Set(engine::BlockField::kFillByte, 0);
    bridge.block().Set(engine::BlockField::kFormatUnit, unit);
    bridge.block().Set(engine::BlockField::kHead, 0);
    bridge.block().Set(engine::BlockField::kCylinder, 0);
    bridge.block().Set(engine::BlockField::kSizeCode, disk_formats::kSizeCode512);
    bridge.PushBlock();

    // Before any track is formatted, the media type is set through the diskette interrupt with the
    // row's base last cylinder and base sectors per track.
    bios::Registers media = bridge.frame().registers();
    media.setAh(bios::kFunctionSetMediaType);
    media.setCh(static_cast<std::uint8_t>(row.baseLastCylinder));
    media.setCl(static_cast<std::uint8_t>(row.baseSectorsPerTrack));
    media.setDl(unit);
    bridge.frame().setRegisters(media);
    bridge.Interrupt(bios::kVectorDiskette);

    for (int cylinder = 0; cylinder < request.cylinders; ++cylinder) {
        for (int head = 0; head < disk_formats::kHeads; ++head) {
            // The call frame is cleared before each track, so register state from the previous
            // track cannot carry over.
            engine::ClearCallFrame(bridge.frame(), 0);
            const engine::TrackFormat track{.cylinder = static_cast<std::uint8_t>(cylinder),
                                            .head = static_cast<std::uint8_t>(head),
                                            .fill = cylinder == 0 ? kCylinderZeroFill : kDataFill,
                                            .sizeCode = disk_formats::kSizeCode512,
                                            .sectorsPerTrack = sectors,
                                            .gap = gap,
                                            .unit = unit};
            ASSERT_EQ(bridge.FormatTrack(track), engine::kEngineOk) << cylinder << '/' << head;
        }
    }
    bridge.ClearTrackBuffer();
}

bool WriterMachine::DriveLocked() {
    return dos().IsLocked(program_->machine->hostBridge().floppyDrives().At(0)->biosUnit);
}

std::vector<std::uint8_t> WriterMachine::DiskBytes(int cylinders, int sectorsPerTrack) const {
    const floppy::Medium* medium = program_->machine->driveMap().Floppy('A')->medium();
    std::vector<std::uint8_t> bytes;
    for (int cylinder = 0; cylinder < cylinders; ++cylinder) {
        for (int head = 0; head < disk_formats::kHeads; ++head) {
            const floppy::Track& track = medium->At(cylinder, head);
            for (int number = 1; number <= sectorsPerTrack; ++number) {
                // A sector the track lacks comes out as 512 zero bytes. If several sectors share
                // the number, the last one wins. Each sector's data is resized to exactly 512
                // bytes, so the image keeps its offsets.
                std::vector<std::uint8_t> data(disk_formats::kBytesPerSector, 0);
                for (const floppy::Sector& sector : track.sectors) {
                    if (sector.id.r == number) data = sector.data;
                }
                data.resize(disk_formats::kBytesPerSector);
                bytes.insert(bytes.end(), data.begin(), data.end());
            }
        }
    }
    return bytes;
}

std::string WriterMachine::SaveDiskImage(int cylinders, int sectorsPerTrack) const {
    const std::vector<std::uint8_t> bytes = DiskBytes(cylinders, sectorsPerTrack);
    const std::string path = (home_ / "disk.img").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

floppy::DriveKind KindOffering(int diskType) {
    // Types 0, 1, 4 and 5 need the 1.2 meg drive, and every other type is offered by the 2.88 meg
    // one.
    const bool fiveInch = diskType == 0 || diskType == 1 || diskType == 4 || diskType == 5;
    return fiveInch ? floppy::DriveKind::k1200 : floppy::DriveKind::k2880;
}

FormatRequest RequestFor(int diskType, int cylinders) {
    FormatRequest request;
    request.diskType = disk_formats::DiskType{diskType};
    // A cylinder count of zero or less takes the table's default for the type.
    request.cylinders = cylinders > 0 ? cylinders : disk_formats::DiskTypeRowOf(request.diskType).cylinders;
    return request;
}

}  // namespace duvo::format::test
