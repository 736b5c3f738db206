/*
 * Lays out one drive's parameter block in real-mode memory from a volume's boot parameters, at a
 * slot in the data segment chosen by the drive number, and returns its far address. Values wider
 * than their field are capped at FFFFh by Word, and the cluster size is stored as a mask and a
 * shift.
 */
#include <bit>

#include "platform/dos/dos_interrupts.h"
#include "platform/dos/dos_memory.h"

namespace duvo::dos {

namespace {

// Offsets in DOS 4's drive parameter block.
constexpr std::uint16_t kDpbDrive = 0x00;
constexpr std::uint16_t kDpbUnit = 0x01;
constexpr std::uint16_t kDpbBytesPerSector = 0x02;
constexpr std::uint16_t kDpbClusterMask = 0x04;
constexpr std::uint16_t kDpbClusterShift = 0x05;
constexpr std::uint16_t kDpbReservedSectors = 0x06;
constexpr std::uint16_t kDpbFatCount = 0x08;
constexpr std::uint16_t kDpbRootEntries = 0x09;
constexpr std::uint16_t kDpbFirstDataSector = 0x0B;
constexpr std::uint16_t kDpbHighestCluster = 0x0D;
constexpr std::uint16_t kDpbSectorsPerFat = 0x0F;
constexpr std::uint16_t kDpbFirstRootSector = 0x11;
constexpr std::uint16_t kDpbAccessed = 0x18;  // 00h: the disk has been read
constexpr std::uint16_t kDpbNextDpb = 0x19;
constexpr std::uint16_t kDpbFreeClusters = 0x1F;
constexpr std::uint16_t kUnknownFreeClusters = 0xFFFF;

// Saturates rather than truncates: 12345h would otherwise be stored as 2345h, a plausible but
// wrong place; it becomes FFFFh instead.
std::uint16_t Word(std::uint32_t value) {
    return static_cast<std::uint16_t>(value > 0xFFFF ? 0xFFFF : value);
}

}  // namespace

bios::FarPointer WriteDriveParameterBlock(bios::RealModeMemory& memory, std::uint16_t dataSegment, int drive,
                                          const fat::BootParameters& parameters) {
    // Blocks lie back to back from kDriveParameterBlocksOffset, one per drive number, so drive 2's
    // block begins two block lengths past drive 0's.
    const bios::FarPointer block{dataSegment, static_cast<std::uint16_t>(kDriveParameterBlocksOffset +
                                                                         drive * kDriveParameterBlockBytes)};
    const std::uint32_t at = block.Linear();
    // A cluster size of 0 is taken as 1, so the mask below does not wrap to FFh and countr_zero is
    // never asked about 0, which gives 32.
    const unsigned cluster = parameters.sectorsPerCluster == 0 ? 1 : parameters.sectorsPerCluster;
    memory.WriteByte(at + kDpbDrive, static_cast<std::uint8_t>(drive));
    memory.WriteByte(at + kDpbUnit, 0);
    memory.WriteWord(at + kDpbBytesPerSector, parameters.bytesPerSector);
    // Mask and shift both assume a power-of-two cluster: 4 sectors a cluster gives mask 3 and
    // shift 2.
    memory.WriteByte(at + kDpbClusterMask, static_cast<std::uint8_t>(cluster - 1));
    memory.WriteByte(at + kDpbClusterShift, static_cast<std::uint8_t>(std::countr_zero(cluster)));
    memory.WriteWord(at + kDpbReservedSectors, parameters.reservedSectors);
    memory.WriteByte(at + kDpbFatCount, parameters.fatCount);
    memory.WriteWord(at + kDpbRootEntries, parameters.rootEntries);
    memory.WriteWord(at + kDpbFirstDataSector, Word(parameters.firstDataSector));
    // Data clusters are numbered from 2, so the highest number is clusterCount + 1: 2847 clusters
    // make 2848.
    memory.WriteWord(at + kDpbHighestCluster, Word(parameters.clusterCount + 1));
    memory.WriteWord(at + kDpbSectorsPerFat, parameters.sectorsPerFat);
    memory.WriteWord(at + kDpbFirstRootSector, Word(parameters.firstRootSector));
    memory.WriteByte(at + kDriveParameterMediaByte, parameters.mediaByte);
    memory.WriteByte(at + kDpbAccessed, 0);
    memory.WriteDword(at + kDpbNextDpb, 0xFFFFFFFF);
    // The free count is stored as unknown rather than counted here.
    memory.WriteWord(at + kDpbFreeClusters, kUnknownFreeClusters);
    return block;
}

}  // namespace duvo::dos
