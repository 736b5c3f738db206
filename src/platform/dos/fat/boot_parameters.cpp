/*
 * Decodes the layout fields of a FAT12 boot sector into BootParameters, rejects any layout that is
 * zero, out of range or too large for FAT12, and derives where the FATs, root directory and data
 * area begin and how many data clusters there are. The result is written to out only after every
 * check has passed, so a failing call leaves the caller's copy as it was.
 */
#include "platform/dos/fat/boot_parameters.h"

#include <algorithm>

#include "platform/base/byte_order.h"

namespace duvo::dos::fat {
namespace {

// Where the fields lie in the boot sector.
constexpr std::size_t kBytesPerSectorAt = 11;
constexpr std::size_t kSectorsPerClusterAt = 13;
constexpr std::size_t kReservedSectorsAt = 14;
constexpr std::size_t kFatCountAt = 16;
constexpr std::size_t kRootEntriesAt = 17;
constexpr std::size_t kTotalSectorsAt = 19;
constexpr std::size_t kMediaByteAt = 21;
constexpr std::size_t kSectorsPerFatAt = 22;
constexpr std::size_t kSectorsPerTrackAt = 24;
constexpr std::size_t kHeadsAt = 26;
constexpr std::size_t kHiddenSectorsAt = 28;
constexpr std::size_t kTotalSectors32At = 32;
// The furthest field read, the 8-byte file-system type at 54, ends at byte 62, so the size check
// on entry keeps every fixed-offset read inside the span.
constexpr std::size_t kFieldsEnd = 62;

constexpr std::uint32_t kSmallestSector = 128;
constexpr std::uint32_t kLargestSector = 4096;
// FAT12 numbers fewer than 4085 clusters; more make a FAT16 volume.
constexpr std::uint32_t kMostFat12Clusters = 4084;

constexpr bool IsPowerOfTwo(std::uint32_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

DosError DecodeBootParameters(std::span<const std::uint8_t> bootSector, BootParameters& out) {
    if (bootSector.size() < kFieldsEnd) return kDosUnknownMedia;
    BootParameters p;
    p.bytesPerSector = base::LoadLe16(bootSector, kBytesPerSectorAt);
    p.sectorsPerCluster = bootSector[kSectorsPerClusterAt];
    p.reservedSectors = base::LoadLe16(bootSector, kReservedSectorsAt);
    p.fatCount = bootSector[kFatCountAt];
    p.rootEntries = base::LoadLe16(bootSector, kRootEntriesAt);
    p.totalSectors = base::LoadLe16(bootSector, kTotalSectorsAt);
    // A 16-bit total of 0 sends the count to the 32-bit field.
    if (p.totalSectors == 0) p.totalSectors = base::LoadLe32(bootSector, kTotalSectors32At);
    p.mediaByte = bootSector[kMediaByteAt];
    p.sectorsPerFat = base::LoadLe16(bootSector, kSectorsPerFatAt);
    p.sectorsPerTrack = base::LoadLe16(bootSector, kSectorsPerTrackAt);
    p.heads = base::LoadLe16(bootSector, kHeadsAt);
    p.hiddenSectors = base::LoadLe32(bootSector, kHiddenSectorsAt);

    // A cluster size of 0 fails IsPowerOfTwo and sector sizes start at 128, so the divisions below
    // never divide by zero.
    if (!IsPowerOfTwo(p.bytesPerSector) || p.bytesPerSector < kSmallestSector ||
        p.bytesPerSector > kLargestSector || !IsPowerOfTwo(p.sectorsPerCluster) || p.reservedSectors == 0 ||
        p.fatCount == 0 || p.rootEntries == 0 || p.sectorsPerFat == 0 || p.sectorsPerTrack == 0 ||
        p.heads == 0) {
        return kDosUnknownMedia;
    }

    // 64-bit sums: absurd counts must not wrap round into a plausible layout.
    const std::uint64_t rootBytes = std::uint64_t{p.rootEntries} * 32;
    const std::uint64_t firstRoot = p.reservedSectors + std::uint64_t{p.fatCount} * p.sectorsPerFat;
    // Root sectors round up: 224 entries of 32 bytes in 512-byte sectors fill exactly 14 sectors,
    // while 225 entries need 15.
    const std::uint64_t rootSectors = (rootBytes + p.bytesPerSector - 1) / p.bytesPerSector;
    const std::uint64_t firstData = firstRoot + rootSectors;
    // A data area starting at or past the last sector leaves no clusters; rejecting it also keeps
    // the subtraction below from wrapping.
    if (firstData >= p.totalSectors) return kDosUnknownMedia;
    std::uint64_t clusters = (p.totalSectors - firstData) / p.sectorsPerCluster;
    if (clusters > kMostFat12Clusters) return kDosUnknownMedia;
    // Each FAT12 entry takes one and a half bytes; entries 0 and 1 hold the media byte.
    const std::uint64_t fatEntries = std::uint64_t{p.sectorsPerFat} * p.bytesPerSector * 2 / 3;
    // The smallest FAT (one 128-byte sector) has 85 entries, so subtracting 2 cannot wrap.
    clusters = std::min(clusters, fatEntries - 2);
    // Reached when fewer sectors than one cluster follow the data start, or when the FAT leaves no
    // entry for a data cluster.
    if (clusters == 0) return kDosUnknownMedia;

    p.firstFatSector = p.reservedSectors;
    // The casts lose nothing: firstRoot and rootSectors are at most firstData, which lies below
    // the 32-bit totalSectors, and clusters is at most 4084.
    p.firstRootSector = static_cast<std::uint32_t>(firstRoot);
    p.rootSectors = static_cast<std::uint32_t>(rootSectors);
    p.firstDataSector = static_cast<std::uint32_t>(firstData);
    p.clusterCount = static_cast<std::uint32_t>(clusters);

    // Without the signature the serial number, label and type keep their zero defaults.
    p.extended = bootSector[kBootExtendedSignatureAt] == kExtendedBootSignature;
    if (p.extended) {
        p.serialNumber = base::LoadLe32(bootSector, kBootSerialNumberAt);
        std::copy_n(bootSector.begin() + kBootLabelAt, p.label.size(), p.label.begin());
        std::copy_n(bootSector.begin() + kBootFileSystemTypeAt, p.fileSystemType.size(),
                    p.fileSystemType.begin());
    }
    out = p;
    return kDosOk;
}

}  // namespace duvo::dos::fat
