/*
 * Carries a mounted volume's sector traffic to its device. ClearCluster zeroes a cluster's sectors
 * in one write, and WriteFat sends each FAT sector changed since the last MarkWritten to every FAT
 * copy.
 */
#include "platform/dos/fat/volume_state.h"

namespace duvo::dos::fat {

DosError VolumeState::Read(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> data) const {
    return device->ReadSectors(first, count, data);
}

DosError VolumeState::Write(std::uint32_t first, std::uint32_t count,
                            std::span<const std::uint8_t> data) const {
    return device->WriteSectors(first, count, data);
}

DosError VolumeState::ClearCluster(std::uint16_t cluster) const {
    const std::vector<std::uint8_t> zeros(parameters.ClusterBytes(), 0);
    return Write(parameters.FirstSectorOf(cluster), parameters.sectorsPerCluster, zeros);
}

DosError VolumeState::WriteFat() {
    const std::uint32_t sectorBytes = parameters.bytesPerSector;
    const std::span<const std::uint8_t> fatBytes = fat.bytes();
    for (const std::uint32_t sector : fat.ChangedSectors()) {
        for (std::uint32_t copy = 0; copy < parameters.fatCount; ++copy) {
            // With the FAT at sector 1, 9 sectors per FAT and two copies, changed sector 2 goes to
            // sectors 3 and 12.
            const std::uint32_t at = parameters.firstFatSector + copy * parameters.sectorsPerFat + sector;
            if (const DosError error = Write(at, 1, fatBytes.subspan(sector * sectorBytes, sectorBytes))) {
                return error;
            }
        }
    }
    // Changes are marked written only after every write succeeded; an error leaves them changed,
    // so the next WriteFat sends them again.
    fat.MarkWritten();
    return kDosOk;
}

}  // namespace duvo::dos::fat
