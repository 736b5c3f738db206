// Interrupt 21h: the DOS functions real-mode code calls.
#include "platform/bios/interrupt_vector_table.h"
#include "platform/dos/api/dos_function.h"
#include "platform/dos/dos_interrupts.h"

namespace duvo::dos {

namespace {

// DOS versions that brought the functions older ones lack.
constexpr int kFirstVersionWithMediaId = 4;
// Both 7303h and the drive reset in the long-name group answer only from this version on.
constexpr int kFirstVersionWithDos7Functions = 7;

// AL value that 1Ch and 32h return for a drive whose boot parameters cannot be read.
constexpr std::uint8_t kNoDrive = 0xFF;

// The media ID buffer of 6900h/6901h: info level word, serial number, label, file-system type.
constexpr std::uint32_t kMediaIdSerial = 2;
// Offsets from the buffer start: the level word is at 0 and the serial dword at 2, so the label
// begins at 6.
constexpr std::uint32_t kMediaIdLabel = 6;
constexpr std::uint32_t kMediaIdFileSystem = 17;

// The 7303h structure.
constexpr std::uint16_t kExtendedFreeSpaceBytes = 44;

// DL, AL or BL drive numbers with 0 for the default drive; nothing for a number past Z:.
int DriveFromNumber(const Dos& dos, std::uint16_t number) {
    // DL = 3 gives index 2, drive C:. DL = 0 gives whatever drive is current.
    return number == 0 ? dos.currentDrive() : number - 1;
}

bios::FarPointer DsDx(const bios::Registers& registers) {
    // Most functions here take their input buffer or string from DS:DX.
    return {registers.ds, registers.dx};
}

// 1Ch and 32h both answer with the drive's parameter block; AL = FFh for a drive DOS cannot read.
bool PlaceDriveParameterBlock(Dos& dos, bios::Bios& bios, bios::Registers& registers,
                              fat::BootParameters& parameters, bios::FarPointer& block) {
    // The drive number comes from DL for both 1Ch and 32h.
    const int drive = DriveFromNumber(dos, registers.dl());
    if (dos.GetBootParameters(drive, parameters) != kDosOk) {
        // Only AL changes on failure; the callers return at once, so the other registers keep what
        // the caller passed.
        registers.setAl(kNoDrive);
        return false;
    }
    // The block is built in DOS's own data segment, so the far pointer handed back stays valid
    // after the call.
    block = WriteDriveParameterBlock(bios.memory(), dos.dataSegment(), drive, parameters);
    return true;
}

void AllocationInformation(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    fat::BootParameters parameters;
    bios::FarPointer block;
    if (!PlaceDriveParameterBlock(dos, bios, registers, parameters, block)) return;
    registers.setAl(parameters.sectorsPerCluster);
    registers.cx = parameters.bytesPerSector;
    // AL is sectors per cluster, CX is bytes per sector and DX is the cluster count capped at a
    // word. For example, 70000 clusters reads as FFFFh.
    registers.dx =
        static_cast<std::uint16_t>(parameters.clusterCount > 0xFFFF ? 0xFFFF : parameters.clusterCount);
    registers.ds = block.segment;
    // DS:BX points at the media byte inside the parameter block, not at its start.
    registers.bx = static_cast<std::uint16_t>(block.offset + kDriveParameterMediaByte);
}

void DriveParameterBlock(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    fat::BootParameters parameters;
    bios::FarPointer block;
    if (!PlaceDriveParameterBlock(dos, bios, registers, parameters, block)) return;
    // AL = 0 tells the caller that DS:BX holds a valid parameter block.
    registers.setAl(0);
    registers.ds = block.segment;
    registers.bx = block.offset;
}

void FreeSpace(Dos& dos, bios::Registers& registers) {
    fat::FreeSpace space;
    if (dos.GetFreeSpace(DriveFromNumber(dos, registers.dl()), space) != kDosOk) {
        // AX = FFFFh is the only failure sign. BX, CX and DX are left as they came.
        registers.ax = 0xFFFF;
        return;
    }
    // Each count is cast to a word, keeping only its low 16 bits.
    registers.ax = static_cast<std::uint16_t>(space.sectorsPerCluster);
    registers.bx = static_cast<std::uint16_t>(space.freeClusters);
    registers.cx = static_cast<std::uint16_t>(space.bytesPerSector);
    registers.dx = static_cast<std::uint16_t>(space.totalClusters);
}

void MediaId(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    // Versions below 4 answer as if the function did not exist.
    if (dos.version() < kFirstVersionWithMediaId) return Fail(registers, kDosInvalidFunction);
    const int drive = DriveFromNumber(dos, Bl(registers));
    const std::uint32_t at = DsDx(registers).Linear();
    bios::RealModeMemory& memory = bios.memory();
    // AL selects get or set. Any other value fails with invalid function.
    if (registers.al() == kMediaIdGet) {
        fat::MediaId id;
        if (DosError error = dos.GetMediaId(drive, id); error != kDosOk) return Fail(registers, error);
        // Writes the info level word as 0.
        memory.WriteWord(at, 0);
        memory.WriteDword(at + kMediaIdSerial, id.serialNumber);
        for (std::size_t i = 0; i < id.label.size(); ++i) {
            memory.WriteByte(at + kMediaIdLabel + i, static_cast<std::uint8_t>(id.label[i]));
        }
        for (std::size_t i = 0; i < id.fileSystemType.size(); ++i) {
            memory.WriteByte(at + kMediaIdFileSystem + i, static_cast<std::uint8_t>(id.fileSystemType[i]));
        }
        return Succeed(registers);
    }
    // The set path reads the same layout back from the caller's buffer that the get path writes.
    if (registers.al() != kMediaIdSet) return Fail(registers, kDosInvalidFunction);
    fat::MediaId id;
    id.serialNumber = memory.ReadDword(at + kMediaIdSerial);
    for (std::size_t i = 0; i < id.label.size(); ++i) {
        id.label[i] = static_cast<char>(memory.ReadByte(at + kMediaIdLabel + i));
    }
    for (std::size_t i = 0; i < id.fileSystemType.size(); ++i) {
        id.fileSystemType[i] = static_cast<char>(memory.ReadByte(at + kMediaIdFileSystem + i));
    }
    // `Finish` sets the carry and AX from the error that `SetMediaId` returns.
    Finish(registers, dos.SetMediaId(drive, id));
}

void GetExtendedFreeSpace(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    bios::RealModeMemory& memory = bios.memory();
    // The root string is read before the size check, but nothing is done with it until CX has been
    // accepted.
    const std::string root = ReadAsciiz(memory, DsDx(registers));
    // CX holds the size of the caller's buffer and must cover the whole 44-byte structure.
    if (registers.cx < kExtendedFreeSpaceBytes) return Fail(registers, kDosInvalidFunction);
    if (root.size() < 2 || root[1] != ':') return Fail(registers, kDosInvalidDrive);
    // Only the first character and the colon after it matter, so "c:\" and "C:" both give drive
    // C:.
    const char letter = static_cast<char>(root[0] >= 'a' && root[0] <= 'z' ? root[0] - 'a' + 'A' : root[0]);
    if (!drives::IsDriveLetter(letter)) return Fail(registers, kDosInvalidDrive);
    ExtendedFreeSpace space;
    if (DosError error = dos.GetExtendedFreeSpace(drives::DriveIndex(letter), space); error != kDosOk) {
        return Fail(registers, error);
    }
    const std::uint32_t at = bios::FarPointer{registers.es, registers.di}.Linear();
    // Eight dwords in order. Field i goes to offset 4 + 4·i, so the last one ends at byte 35.
    const std::uint32_t fields[] = {space.sectorsPerCluster, space.bytesPerSector,   space.availableClusters,
                                    space.totalClusters,     space.availableSectors, space.totalSectors,
                                    space.availableClusters, space.totalClusters};
    // The structure starts with its size word (44) and a version word of 0.
    memory.WriteWord(at, kExtendedFreeSpaceBytes);
    memory.WriteWord(at + 2, 0);
    for (std::size_t i = 0; i < std::size(fields); ++i)
        memory.WriteDword(at + 4 + 4 * static_cast<std::uint32_t>(i), fields[i]);
    // Bytes 36 to 43 are zeroed so that no stale caller data is left in the returned structure.
    for (std::uint32_t i = 36; i < kExtendedFreeSpaceBytes; ++i) memory.WriteByte(at + i, 0);
    Succeed(registers);
}

}  // namespace

std::string ReadAsciiz(const bios::RealModeMemory& memory, bios::FarPointer at, std::size_t limit) {
    std::string text;
    // Stops at the first NUL or after `limit` characters, whichever comes first. The NUL is not
    // included. Bytes are read at rising linear addresses.
    for (std::uint32_t address = at.Linear(); text.size() < limit; ++address) {
        const char c = static_cast<char>(memory.ReadByte(address));
        if (c == '\0') break;
        text += c;
    }
    return text;
}

void ServeInterrupt21(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    // Dispatch is on AH alone. Each handler reads AL or other registers itself, and any function
    // not listed fails with invalid function.
    switch (registers.ah()) {
        case kFunctionAllocationInformation:
            return AllocationInformation(dos, bios, registers);
        case kFunctionSetVector:
            return bios::SetVector(bios.memory(), registers.al(), DsDx(registers));
        case kFunctionGetVersion:
            // AL holds the major version and AH the minor, which is always 0 here.
            registers.setAl(static_cast<std::uint8_t>(dos.version()));
            registers.setAh(0);
            return;
        case kFunctionDriveParameterBlock:
            return DriveParameterBlock(dos, bios, registers);
        case kFunctionGetVector: {
            const bios::FarPointer vector = bios::GetVector(bios.memory(), registers.al());
            registers.es = vector.segment;
            registers.bx = vector.offset;
            return;
        }
        case kFunctionFreeSpace:
            return FreeSpace(dos, registers);
        case kFunctionChangeDirectory:
            return Finish(registers, dos.ChangeDirectory(ReadAsciiz(bios.memory(), DsDx(registers))));
        case kFunctionIoctl:
            // Only the generic block-device IOCTL subfunction of AL is served.
            if (registers.al() == kIoctlGenericBlock) return ServeGenericIoctl(dos, bios, registers);
            return Fail(registers, kDosInvalidFunction);
        case kFunctionMediaId:
            return MediaId(dos, bios, registers);
        // DX gives the drive, with 0 for the default drive.
        case kFunctionLongNames:
            if (dos.version() >= kFirstVersionWithDos7Functions && registers.al() == kLongNamesResetDrive) {
                // The flags ask for more or less flushing; DOS commits whatever waits in any case.
                return Finish(registers, dos.ResetDrive(DriveFromNumber(dos, registers.dx)));
            }
            return Fail(registers, kDosInvalidFunction);
        case kFunctionFat32:
            if (dos.version() >= kFirstVersionWithDos7Functions &&
                registers.al() == kFat32ExtendedFreeSpace) {
                return GetExtendedFreeSpace(dos, bios, registers);
            }
            return Fail(registers, kDosInvalidFunction);
        default:
            return Fail(registers, kDosInvalidFunction);
    }
}

}  // namespace duvo::dos
