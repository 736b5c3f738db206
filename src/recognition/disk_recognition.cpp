#include "recognition/disk_recognition.h"

#include <algorithm>
#include <array>
#include <span>

#include "disk_formats/boot_sector_layout.h"
#include "platform/base/byte_order.h"
#include "platform/bios/diskette_function.h"
#include "recognition/boot_sector_geometry.h"
#include "recognition/dos_disk_description.h"
#include "recognition/mac_disk_description.h"

namespace duvo::recognition {

namespace {

constexpr std::size_t kSectorBytes = 512;
constexpr std::uint8_t kSectorsRead = 3;
constexpr std::size_t kBytesRead = kSectorsRead * kSectorBytes;
constexpr std::size_t kMdbOffset = 2 * kSectorBytes;  // the third sector
constexpr std::size_t kSecondSector = kSectorBytes;

// Stands at the signature's place until a read brings the disk's own bytes.
constexpr std::uint16_t kReadMarker = 0x0657;
constexpr std::uint16_t kDosSignature = 0xAA55;
constexpr std::uint16_t kMacBootBlocks = 0xF6F6;  // the fill of the boot blocks this program writes

// A BPB of 8 sectors on an F9h medium is how an OS/2 XDF disk shows itself.
constexpr std::uint16_t kXdfTotalSectors = 8;
constexpr std::uint8_t kXdfMediaByte = 0xF9;

// The engine's end of track is its sectors per track + 1: no read of the first sectors stops short.
constexpr std::uint8_t kReadSectorsPerTrack = 40;

// 128, 256, 512, 1024 and 2048 bytes; 4096 and 8192 are not tried.
constexpr int kFirstProbedSizeCode = 0;
constexpr int kLastProbedSizeCode = 4;
constexpr std::uint8_t kStandardSizeCode = 2;

int Verdict(RecognitionResult& result, DiskKind kind, int type) {
    result.kind = kind;
    result.type = type;
    return type;
}

// Where a read starts on the disk; floppy cylinders stay below 256, so CL carries no cylinder bits.
struct SectorAddress {
    std::uint8_t cylinder = 0;
    std::uint8_t head = 0;
    std::uint8_t sector = 1;
};

// A read into the start of the TrackBuffer.
void SetSectorsRead(engine::RealModeCallFrame& frame, std::uint8_t unit, std::uint8_t count,
                    std::uint8_t sizeCode, SectorAddress from = {}) {
    bios::Registers request = frame.registers();
    request.setAh(bios::kFunctionRead);
    request.setAl(count);
    request.setCh(from.cylinder);
    request.setCl(from.sector);
    request.setDh(from.head);
    request.setDl(unit);
    request.bx = 0;
    request.si = sizeCode;
    frame.setRegisters(request);
}

// Whether the disk holds the last sector its boot sector counts. A boot sector that claims more
// cylinders, heads or sectors per track than the disk has describes no volume DOS could use: taken at
// its word, it would be listed with space the disk does not have.
bool HoldsClaimedSectors(const RecognitionMachine& machine, std::uint8_t unit, const BootSectorCopy& boot) {
    constexpr int kFloppyHeads = 2;
    constexpr int kFloppyCylinders = 256;
    constexpr int kFloppySectorsPerTrack = 255;
    const int totalSectors = base::LoadLe16(boot, disk_formats::kBpbTotalSectors);
    const int sectorsPerTrack = base::LoadLe16(boot, disk_formats::kBpbSectorsPerTrack);
    const int heads = base::LoadLe16(boot, disk_formats::kBpbHeads);
    if (totalSectors == 0 || heads > kFloppyHeads || sectorsPerTrack > kFloppySectorsPerTrack) return false;
    const int last = totalSectors - 1;
    const int cylinder = last / (sectorsPerTrack * heads);
    if (cylinder >= kFloppyCylinders) return false;
    SetSectorsRead(machine.bridge.frame(), unit, 1, kStandardSizeCode,
                   SectorAddress{static_cast<std::uint8_t>(cylinder),
                                 static_cast<std::uint8_t>(last / sectorsPerTrack % heads),
                                 static_cast<std::uint8_t>(last % sectorsPerTrack + 1)});
    return machine.bridge.CallEngineDisk(engine::EngineDiskKind::kRetry) == engine::kEngineOk;
}

// The first three sectors into the TrackBuffer, and the boot sector copy from them. The TrackBuffer
// starts out as the copy with the marker in it, then zeros: what the read does not reach can never be
// taken for this disk's bytes, neither the signature nor an earlier disk's second and third sectors.
std::array<std::uint8_t, kBytesRead> ReadFirstSectors(const RecognitionMachine& machine, int floppyIndex,
                                                      std::uint8_t unit, RecognitionResult& result) {
    engine::HostBridge& bridge = machine.bridge;
    const std::uint32_t trackBuffer = bios::FarPointer{bridge.trackBufferSegment(), 0}.Linear();
    std::array<std::uint8_t, kBytesRead> sectors{};
    base::StoreLe16(result.bootSector, disk_formats::kBootSignatureOffset, kReadMarker);
    std::copy(result.bootSector.begin(), result.bootSector.end(), sectors.begin());
    machine.memory.WriteBlock(trackBuffer, sectors);

    bridge.block().Set(engine::BlockField::kSectorsPerTrack, kReadSectorsPerTrack);
    bridge.PushBlock();
    bridge.ResetBiosDrive(floppyIndex);
    bridge.ResetDosDrive(floppyIndex);
    // Read errors are not reported: a disk that cannot be read keeps the marker and is told by it.
    SetSectorsRead(bridge.frame(), unit, kSectorsRead, kStandardSizeCode);
    bridge.CallEngineDisk(engine::EngineDiskKind::kRetry);

    machine.memory.ReadBlock(trackBuffer, sectors);
    std::copy_n(sectors.begin(), result.bootSector.size(), result.bootSector.begin());
    return sectors;
}

// One sector of each size in turn, under the drive's lock; the first size that reads is the disk's.
int ProbeSectorSize(const RecognitionMachine& machine, int floppyIndex, std::uint8_t unit, int& sectorSize,
                    RecognitionResult& result) {
    engine::HostBridge& bridge = machine.bridge;
    bridge.LockDrive(floppyIndex);
    int found = -1;
    for (int code = kFirstProbedSizeCode; code <= kLastProbedSizeCode && found < 0; ++code) {
        SetSectorsRead(bridge.frame(), unit, 1, static_cast<std::uint8_t>(code));
        if (bridge.CallEngineDisk(engine::EngineDiskKind::kSized) == engine::kEngineOk) found = code;
    }
    bridge.UnlockDrive(floppyIndex);
    // A size that was never found is not the user's copy setting.
    if (found < 0) return Verdict(result, DiskKind::kNothing, kNothingType);
    sectorSize = found;
    return Verdict(result, DiskKind::kProbedNonDos, kProbedNonDosType);
}

}  // namespace

int Recognise(const RecognitionMachine& machine, int floppyIndex, const RecognitionOptions& options,
              int& sectorSize, RecognitionResult& result) {
    const engine::FloppyDriveEntry* drive = machine.bridge.floppyDrives().At(floppyIndex);
    if (drive == nullptr || !machine.bridge.started())
        return Verdict(result, DiskKind::kNothing, kNothingType);

    const std::array<std::uint8_t, kBytesRead> sectors =
        ReadFirstSectors(machine, floppyIndex, drive->biosUnit, result);
    const BootSectorCopy& boot = result.bootSector;
    const std::uint16_t signature = base::LoadLe16(boot, disk_formats::kBootSignatureOffset);

    if (signature == kDosSignature) {
        if (base::LoadLe16(boot, disk_formats::kBpbTotalSectors) == kXdfTotalSectors &&
            boot[disk_formats::kBpbMediaByte] == kXdfMediaByte) {
            DescribeXdfDisk(machine, *drive, result);
            return result.type;
        }
        // A parameter block without sectors per track or heads, with more of them than the disk holds,
        // or with a volume DOS cannot read, describes no DOS disk; the rules below decide what it is.
        if (BootGeometry(boot) && HoldsClaimedSectors(machine, drive->biosUnit, boot) &&
            DescribeDosDisk(machine, floppyIndex, *drive, result)) {
            return result.type;
        }
    }
    if (signature == kMacBootBlocks && options.detectNonDos &&
        sectors[kSecondSector] == boot[disk_formats::kBpbMediaByte]) {
        result.macVolume = *disk_formats::ReadMacVolumeInfo(std::span(sectors).subspan(kMdbOffset));
        if (disk_formats::HasHfsSignature(result.macVolume)) {
            DescribeMacDisk(result);
            return result.type;
        }
    }
    if (options.detectNonDos && signature != kReadMarker) {
        result.diskInformation = "Non-DOS Disk";
        return Verdict(result, DiskKind::kNonDos, kNonDosType);
    }
    if (options.probeSectorSize)
        return ProbeSectorSize(machine, floppyIndex, drive->biosUnit, sectorSize, result);
    return Verdict(result, DiskKind::kNothing, kNothingType);
}

}  // namespace duvo::recognition
