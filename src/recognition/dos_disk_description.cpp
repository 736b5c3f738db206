#include "recognition/dos_disk_description.h"

#include <array>
#include <cstdio>
#include <optional>

#include "disk_formats/boot_sector_layout.h"
#include "engine/real_mode_requests.h"
#include "platform/base/byte_order.h"
#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/api/dos_function.h"
#include "recognition/dos_type_from_boot_sector.h"
#include "recognition/volume_capacity.h"

namespace duvo::recognition {

namespace {

constexpr std::uint16_t kDosGetMediaId = 0x6900;
constexpr std::uint16_t kFreeSpaceInvalidDrive = 0xFFFF;  // what 36h answers in AX for a drive it cannot read

// The media ID record that 6900h leaves at the start of the TrackBuffer: info level word, serial
// number, volume label, file system type.
constexpr std::size_t kMediaIdBytes = 25;
constexpr std::size_t kMediaIdSerial = 2;
constexpr std::size_t kMediaIdLabel = 6;
constexpr std::size_t kMediaIdLabelSize = 11;

constexpr const char* kUntitled = "[untitled]";

struct MediaId {
    std::uint32_t serialNumber;
    std::string label;
};

// DOS's free-space answer, left in the frame by RefreshDosView: AX sectors per cluster, BX free
// clusters, CX bytes per sector, DX total clusters. False when DOS could not read the volume: the
// other registers then hold whatever an earlier request left.
bool TakeCapacity(const engine::RealModeCallFrame& frame, RecognitionResult& result) {
    const bios::Registers answer = frame.registers();
    if (answer.ax == kFreeSpaceInvalidDrive) return false;
    const std::uint64_t clusterBytes = std::uint64_t{answer.ax} * answer.cx;
    result.totalBytes = VolumeByteCount(answer.dx, clusterBytes);
    result.freeBytes = VolumeByteCount(answer.bx, clusterBytes);
    return true;
}

// DOS function 6900h for the drive, into the start of the TrackBuffer, on a stack the host supplies.
std::optional<MediaId> AskMediaId(const RecognitionMachine& machine, const engine::FloppyDriveEntry& drive) {
    engine::HostBridge& bridge = machine.bridge;
    bios::Registers request = bridge.frame().registers();
    request.ax = kDosGetMediaId;
    request.bx = static_cast<std::uint16_t>(drive.dosDrive + 1);  // BL the drive, BH info level 0
    request.ds = bridge.trackBufferSegment();
    request.dx = 0;
    bridge.frame().setRegisters(request);
    bridge.InterruptOnOwnStack(dos::kVectorDos);
    if (bridge.frame().registers().carry()) return std::nullopt;

    std::array<std::uint8_t, kMediaIdBytes> record{};
    machine.memory.ReadBlock(bios::FarPointer{bridge.trackBufferSegment(), 0}.Linear(), record);
    MediaId id{base::LoadLe32(record, kMediaIdSerial), {}};
    for (std::size_t i = 0; i < kMediaIdLabelSize && record[kMediaIdLabel + i] != 0; ++i) {
        id.label += static_cast<char>(record[kMediaIdLabel + i]);
    }
    return id;
}

std::string SerialText(std::uint32_t serialNumber) {
    char text[32];
    std::snprintf(text, sizeof text, "Serial# %.4x-%.4x", static_cast<unsigned>(serialNumber >> 16),
                  static_cast<unsigned>(serialNumber & 0xFFFF));
    return text;
}

}  // namespace

bool DescribeDosDisk(const RecognitionMachine& machine, int floppyIndex,
                     const engine::FloppyDriveEntry& drive, RecognitionResult& result) {
    const int sizeKb = base::LoadLe16(result.bootSector, disk_formats::kBpbTotalSectors) / 2;
    const int sectorsPerTrack = base::LoadLe16(result.bootSector, disk_formats::kBpbSectorsPerTrack);

    machine.bridge.RefreshDosView(floppyIndex, machine.log);
    if (!TakeCapacity(machine.bridge.frame(), result)) return false;
    result.diskInformation = CapacityText(result.totalBytes, result.freeBytes);

    result.volumeLine = "Volume label is ";
    if (const std::optional<MediaId> id = AskMediaId(machine, drive)) {
        result.volumeLine += id->label;
        result.diskInformation += result.volumeLine + "\n";
        const std::string serial = SerialText(id->serialNumber);
        result.diskInformation += serial;
        result.volumeLine += " " + serial;
    } else {
        result.volumeLine += FindVolumeLabel(machine.dos, drive.dosDrive) + "\n";
        result.diskInformation += result.volumeLine;
    }

    result.kind = DiskKind::kDos;
    result.type = DosTypeFromBootSector(sectorsPerTrack, sizeKb);
    return true;
}

void DescribeXdfDisk(const RecognitionMachine& machine, const engine::FloppyDriveEntry& drive,
                     RecognitionResult& result) {
    result.volumeLine = "DOS volume label is " + FindVolumeLabel(machine.dos, drive.dosDrive) + "\n";
    result.diskInformation = "OS/2 XDF disk (1.8 meg)\n" + result.volumeLine;
    result.kind = DiskKind::kXdf;
    result.type = kXdfType;
}

std::string FindVolumeLabel(dos::Dos& dos, int dosDrive) {
    const std::string pattern = std::string(1, static_cast<char>('A' + dosDrive)) + ":\\*.*";
    dos::FindData found;
    if (dos.FindFirst(pattern, dos::kAttributeVolumeLabel, found) != dos::kDosOk) return kUntitled;
    // Find first gives an 11-character label as eight characters, a dot and three: it reads as one word.
    std::string name = found.Name();
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot, 1);
    return name;
}

}  // namespace duvo::recognition
