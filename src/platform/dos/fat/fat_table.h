#pragma once

#include <cstdint>
#include <vector>

#include "platform/dos/api/dos_error.h"

namespace duvo::dos::fat {

inline constexpr std::uint16_t kClusterFree = 0x000;
inline constexpr std::uint16_t kFirstDataCluster = 2;
inline constexpr std::uint16_t kClusterBad = 0xFF7;
inline constexpr std::uint16_t kClusterFirstEnd = 0xFF8;  // FF8h .. FFFh end a chain
inline constexpr std::uint16_t kClusterEndOfChain = 0xFFF;

// The part of the first FAT copy that holds the volume's clusters, in memory, with the sectors
// changed since they were last written.
class FatTable {
  public:
    // `bytes` covers whole FAT sectors, at least up to the entry of the last cluster.
    void Reset(std::vector<std::uint8_t> bytes, std::uint32_t clusterCount, std::uint32_t bytesPerSector);

    std::uint16_t lastCluster() const { return static_cast<std::uint16_t>(clusterCount_ + 1); }
    bool IsDataCluster(std::uint32_t cluster) const {
        return cluster >= kFirstDataCluster && cluster <= lastCluster();
    }

    std::uint16_t Entry(std::uint16_t cluster) const;
    void SetEntry(std::uint16_t cluster, std::uint16_t value);

    // The clusters of the chain from `first` (none when it is 0). A chain that leaves the data
    // clusters, runs into a free, reserved or bad mark, or comes back on itself is damaged:
    // kDosGeneralFailure. The walk takes at most one step per cluster of the volume.
    DosError Chain(std::uint16_t first, std::vector<std::uint16_t>& chain) const;

    // The lowest free cluster from `from` on, or 0 when there is none; bad clusters are never free.
    std::uint16_t FirstFree(std::uint16_t from = kFirstDataCluster) const;
    std::uint32_t FreeCount() const;

    // Appends free clusters to the chain (ends it, links the old last one) until it has `length`;
    // false, with as many as there were, when the disk is full.
    bool Extend(std::vector<std::uint16_t>& chain, std::size_t length);
    // Frees the chain from `first`, when it is sound. A damaged chain is left as it lies: its
    // clusters may be another file's too, and lost clusters harm nobody.
    void Release(std::uint16_t first);
    // Cuts the chain to `length` clusters and frees the rest.
    void Shorten(std::vector<std::uint16_t>& chain, std::size_t length);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The FAT sectors (counted from the FAT's start) changed since they were last written.
    std::vector<std::uint32_t> ChangedSectors() const;
    void MarkWritten() { changed_.assign(changed_.size(), false); }

  private:
    void MarkChanged(std::size_t byteOffset);

    std::vector<std::uint8_t> bytes_;
    std::vector<bool> changed_;  // one flag per FAT sector
    std::uint32_t clusterCount_ = 0;
    std::uint32_t bytesPerSector_ = 1;
};

}  // namespace duvo::dos::fat
