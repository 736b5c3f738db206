/*
 * Holds each floppy drive kind's default device parameters and writes a parameter block in the
 * layout of generic IOCTL get device parameters. The defaults table is indexed by the DriveKind's
 * integer value, so its rows must stay in enum order. WriteDeviceParameters puts the header fields
 * and then the BPB at fixed byte offsets, and puts the total sector count in the 16-bit field or
 * the 32-bit field depending on its size.
 */
#include "platform/dos/device_parameters.h"

namespace duvo::dos {

namespace {

// Every drive kind shares 512-byte sectors, one reserved sector, two FATs and two heads; only the
// other fields vary by argument.
constexpr fat::BootParameters Bpb(std::uint8_t sectorsPerCluster, std::uint16_t rootEntries,
                                  std::uint32_t totalSectors, std::uint8_t media, std::uint16_t sectorsPerFat,
                                  std::uint16_t sectorsPerTrack) {
    fat::BootParameters bpb;
    bpb.bytesPerSector = 512;
    bpb.sectorsPerCluster = sectorsPerCluster;
    bpb.reservedSectors = 1;
    bpb.fatCount = 2;
    bpb.rootEntries = rootEntries;
    bpb.totalSectors = totalSectors;
    bpb.mediaByte = media;
    bpb.sectorsPerFat = sectorsPerFat;
    bpb.sectorsPerTrack = sectorsPerTrack;
    bpb.heads = 2;
    return bpb;
}

// In the order of floppy::DriveKind.
constexpr DefaultDeviceParameters kDefaultDeviceParameters[floppy::kDriveKindCount] = {
    {kDeviceType360, 40, Bpb(2, 112, 720, 0xFD, 2, 9)},     // 360 k drive
    {kDeviceType720, 80, Bpb(2, 112, 1440, 0xF9, 3, 9)},    // 720 k drive
    {kDeviceType1200, 80, Bpb(1, 224, 2400, 0xF9, 7, 15)},  // 1.2 meg drive
    {kDeviceType1440, 80, Bpb(1, 224, 2880, 0xF0, 9, 18)},  // 1.44 meg drive
    {kDeviceType1440, 80, Bpb(2, 240, 5760, 0xF0, 9, 36)},  // 2.88 meg drive
};

}  // namespace

const DefaultDeviceParameters& DefaultParametersOf(floppy::DriveKind kind) {
    // There is no range check, so `kind` must be below kDriveKindCount. Example: the 1.44 meg row
    // gives 80 cylinders, and 2880 sectors = 80 × 2 heads × 18 sectors per track.
    return kDefaultDeviceParameters[static_cast<int>(kind)];
}

void WriteDeviceParameters(bios::RealModeMemory& memory, bios::FarPointer block, std::uint8_t deviceType,
                           std::uint16_t attributes, std::uint16_t cylinders,
                           const fat::BootParameters& bpb) {
    const std::uint32_t at = block.Linear();
    const std::uint32_t bpbAt = at + kDeviceParametersBpb;
    // Example: 2880 fits, so the word at BPB+8 holds 2880 and the dword at BPB+21 holds 0. A total
    // of 70000 would give 0 in the word and 70000 in the dword.
    const bool small = bpb.totalSectors <= 0xFFFF;
    // The special-functions byte at offset 0 is not written here; it stays as the caller left it.
    memory.WriteByte(at + kDeviceParametersType, deviceType);
    memory.WriteWord(at + kDeviceParametersAttributes, attributes);
    memory.WriteWord(at + kDeviceParametersCylinders, cylinders);
    // The media type byte is always written as 0.
    memory.WriteByte(at + kDeviceParametersMediaType, 0);
    // These offsets are relative to the BPB at block+7, so BPB+0 matches byte 11 of a boot sector.
    memory.WriteWord(bpbAt + 0, bpb.bytesPerSector);
    memory.WriteByte(bpbAt + 2, bpb.sectorsPerCluster);
    memory.WriteWord(bpbAt + 3, bpb.reservedSectors);
    memory.WriteByte(bpbAt + 5, bpb.fatCount);
    memory.WriteWord(bpbAt + 6, bpb.rootEntries);
    memory.WriteWord(bpbAt + 8, small ? static_cast<std::uint16_t>(bpb.totalSectors) : 0);
    memory.WriteByte(bpbAt + 10, bpb.mediaByte);
    memory.WriteWord(bpbAt + 11, bpb.sectorsPerFat);
    memory.WriteWord(bpbAt + 13, bpb.sectorsPerTrack);
    memory.WriteWord(bpbAt + 15, bpb.heads);
    // The hidden sector count is written as given, with no size test.
    memory.WriteDword(bpbAt + 17, bpb.hiddenSectors);
    memory.WriteDword(bpbAt + 21, small ? 0 : bpb.totalSectors);
}

}  // namespace duvo::dos
