#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos/api/dos_error.h"

namespace duvo::dos::fat {

inline constexpr std::uint8_t kExtendedBootSignature = 0x29;

// The extended boot record's fields that the media ID functions read and write.
inline constexpr std::size_t kBootExtendedSignatureAt = 38;
inline constexpr std::size_t kBootSerialNumberAt = 39;
inline constexpr std::size_t kBootLabelAt = 43;
inline constexpr std::size_t kBootFileSystemTypeAt = 54;

// What a FAT12 volume's boot sector says about its layout, checked, with the derived places.
struct BootParameters {
    std::uint16_t bytesPerSector = 0;
    std::uint8_t sectorsPerCluster = 0;
    std::uint16_t reservedSectors = 0;
    std::uint8_t fatCount = 0;
    std::uint16_t rootEntries = 0;
    std::uint32_t totalSectors = 0;  // the 16-bit field, or the 32-bit one when that is 0
    std::uint8_t mediaByte = 0;
    std::uint16_t sectorsPerFat = 0;
    std::uint16_t sectorsPerTrack = 0;
    std::uint16_t heads = 0;
    std::uint32_t hiddenSectors = 0;

    // The extended boot record (signature 29h at 38): serial number, label, file-system type.
    bool extended = false;
    std::uint32_t serialNumber = 0;
    std::array<char, 11> label{};
    std::array<char, 8> fileSystemType{};

    // Derived.
    std::uint32_t firstFatSector = 0;
    std::uint32_t firstRootSector = 0;
    std::uint32_t rootSectors = 0;
    std::uint32_t firstDataSector = 0;
    std::uint32_t clusterCount = 0;  // data clusters, numbered 2 .. clusterCount + 1

    std::uint32_t ClusterBytes() const { return std::uint32_t{bytesPerSector} * sectorsPerCluster; }
    std::uint32_t FirstSectorOf(std::uint16_t cluster) const {
        return firstDataSector + (cluster - 2u) * sectorsPerCluster;
    }
};

// Reads and checks a boot sector. Fields that are zero or absurd (sector sizes other than
// 128 .. 4096 in powers of two, a cluster size not a power of two, no FAT, no sectors per track or
// heads, a root directory or FATs running past the volume, no data cluster, more clusters than
// FAT12 counts) give kDosUnknownMedia. A FAT too short for every cluster limits the clusters to
// those it has entries for.
DosError DecodeBootParameters(std::span<const std::uint8_t> bootSector, BootParameters& out);

}  // namespace duvo::dos::fat
