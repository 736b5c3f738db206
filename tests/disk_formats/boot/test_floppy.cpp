/*
 * Builds an in-memory FAT12 floppy image for boot tests. The constructor copies a boot sector
 * template, patches its parameter block from a FloppyGeometry and seeds both FATs. AddFile then
 * appends a root entry and a cluster chain for each file, and Save writes the bytes out.
 * nextEntry_ and nextCluster_ carry over between calls, so files land in the order they are added,
 * and SetFatEntry writes every change into both FAT copies.
 */
#include "disk_formats/boot/test_floppy.h"

#include <algorithm>
#include <fstream>

#include "disk_formats/boot_sector_layout.h"

namespace duvo::disk_formats::test {
namespace {

constexpr int kSectorSize = 512;
constexpr int kEntrySize = 32;
constexpr std::size_t kEntryAttributes = 11;
constexpr std::size_t kEntryCluster = 26;
constexpr std::size_t kEntryFileSize = 28;
constexpr std::uint8_t kArchive = 0x20;
constexpr int kEndOfChain = 0xFFF;
constexpr int kFatCount = 2;

// Stores the low 16 bits of value, low byte first; higher bits are dropped.
void Put16(std::span<std::uint8_t> bytes, std::size_t offset, int value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    Put16(bytes, offset, static_cast<int>(value & 0xFFFF));
    Put16(bytes, offset + 2, static_cast<int>(value >> 16));
}

}  // namespace

// bytes_ starts as all zeros, so the FATs, the root and the unused data read as empty. geometry_
// is declared before bytes_, so it is set by the time SetFatEntry runs below.
TestFloppy::TestFloppy(BootTemplate which, const FloppyGeometry& geometry)
    : geometry_(geometry), bytes_(static_cast<std::size_t>(geometry.totalSectors) * kSectorSize) {
    const std::span<const std::uint8_t, kBootSectorSize> boot = BootTemplateBytes(which);
    std::copy(boot.begin(), boot.end(), bytes_.begin());
    const std::span<std::uint8_t> sector = BootSector();
    sector[kBpbSectorsPerCluster] = static_cast<std::uint8_t>(geometry.sectorsPerCluster);
    sector[kBpbFatCount] = kFatCount;
    Put16(sector, kBpbRootEntries, geometry.rootEntries);
    Put16(sector, kBpbTotalSectors, geometry.totalSectors);
    sector[kBpbMediaByte] = geometry.media;
    Put16(sector, kBpbSectorsPerFat, geometry.sectorsPerFat);
    Put16(sector, kBpbSectorsPerTrack, geometry.sectorsPerTrack);
    // Entry 0 carries the media byte in its low 8 bits, so 0xF0 gives 0xFF0; entry 1 is marked end
    // of chain.
    SetFatEntry(0, 0xF00 | geometry.media);
    SetFatEntry(1, kEndOfChain);
}

void TestFloppy::SetFatEntry(int cluster, int value) {
    for (int fat = 0; fat < kFatCount; ++fat) {
        // The FAT copies start after the one boot sector and lie sectorsPerFat apart. Entry n
        // starts at byte n*3/2: cluster 3 gives byte 4, and since 3 is odd it fills byte 4's high
        // nibble and byte 5.
        const std::size_t offset =
            static_cast<std::size_t>((1 + fat * geometry_.sectorsPerFat) * kSectorSize + cluster * 3 / 2);
        // Two 12-bit entries share three bytes; odd entries take the high nibbles.
        if (cluster % 2 == 0) {
            bytes_[offset] = static_cast<std::uint8_t>(value);
            bytes_[offset + 1] =
                static_cast<std::uint8_t>((bytes_[offset + 1] & 0xF0) | ((value >> 8) & 0x0F));
        } else {
            bytes_[offset] = static_cast<std::uint8_t>((bytes_[offset] & 0x0F) | ((value << 4) & 0xF0));
            bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 4);
        }
    }
}

bool TestFloppy::AddFile(std::string_view directoryName, std::span<const std::uint8_t> contents) {
    // With the 1.44 MB geometry the root starts at sector 19 and spans 14 sectors, so data starts
    // at sector 33 with 2847 clusters. The cluster count rounds up: 1500 bytes with 1024-byte
    // clusters need 2.
    const int rootStart = 1 + kFatCount * geometry_.sectorsPerFat;
    const int rootSectors = geometry_.rootEntries * kEntrySize / kSectorSize;
    const int firstDataSector = rootStart + rootSectors;
    const int clusterSize = geometry_.sectorsPerCluster * kSectorSize;
    const int clusters = (static_cast<int>(contents.size()) + clusterSize - 1) / clusterSize;
    const int dataClusters = (geometry_.totalSectors - firstDataSector) / geometry_.sectorsPerCluster;
    // Both checks run before anything is written, so a false return leaves the image unchanged.
    if (nextEntry_ >= geometry_.rootEntries || nextCluster_ + clusters > 2 + dataClusters) return false;
    if (directoryName.size() != kBootFileNameSize) return false;

    const std::span<std::uint8_t> entry(bytes_.data() + rootStart * kSectorSize + nextEntry_ * kEntrySize,
                                        kEntrySize);
    std::copy(directoryName.begin(), directoryName.end(), entry.begin());
    entry[kEntryAttributes] = kArchive;
    // An empty file gets cluster 0 and no FAT chain.
    Put16(entry, kEntryCluster, clusters > 0 ? nextCluster_ : 0);
    Put32(entry, kEntryFileSize, static_cast<std::uint32_t>(contents.size()));
    ++nextEntry_;

    const std::size_t dataOffset = static_cast<std::size_t>(
        (firstDataSector + (nextCluster_ - 2) * geometry_.sectorsPerCluster) * kSectorSize);
    std::copy(contents.begin(), contents.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(dataOffset));
    for (int cluster = nextCluster_; cluster < nextCluster_ + clusters; ++cluster) {
        // Each cluster points to the next and the last gets end of chain, e.g. clusters 2 and 3
        // get 3 and 0xFFF.
        SetFatEntry(cluster, cluster + 1 < nextCluster_ + clusters ? cluster + 1 : kEndOfChain);
    }
    nextCluster_ += clusters;
    return true;
}

bool TestFloppy::Save(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(out);
}

}  // namespace duvo::disk_formats::test
