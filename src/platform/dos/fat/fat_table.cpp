/*
 * Keeps an in-memory FAT12 table and reads and writes its 12-bit entries. It records which FAT
 * sectors each change touches, so only those sectors need writing back. On top of single entries
 * it walks chains with range and loop checks, finds and counts free clusters, grows chains from
 * the lowest free clusters, and cuts chains while freeing their tails. Reset must come first,
 * because it sizes the per-sector change flags.
 */
#include "platform/dos/fat/fat_table.h"

#include "platform/base/byte_order.h"

namespace duvo::dos::fat {

void FatTable::Reset(std::vector<std::uint8_t> bytes, std::uint32_t clusterCount,
                     std::uint32_t bytesPerSector) {
    bytes_ = std::move(bytes);
    clusterCount_ = clusterCount;
    bytesPerSector_ = bytesPerSector;
    changed_.assign(bytes_.size() / bytesPerSector, false);
}

// Entry n lies at byte n * 3 / 2: even entries take the low 12 bits of their word, odd ones the high.
std::uint16_t FatTable::Entry(std::uint16_t cluster) const {
    // For example, cluster 4 starts at byte 6 and takes the low 12 bits of bytes 6..7. Cluster 5
    // starts at byte 7 and takes the high 12 bits of bytes 7..8.
    const std::size_t at = cluster + cluster / 2u;
    const std::uint16_t word = base::LoadLe16(bytes_, at);
    return cluster % 2 == 0 ? word & 0x0FFF : word >> 4;
}

void FatTable::SetEntry(std::uint16_t cluster, std::uint16_t value) {
    const std::size_t at = cluster + cluster / 2u;
    // Each entry shares one byte with its neighbour, so only this entry's nibble of that shared
    // byte is replaced.
    if (cluster % 2 == 0) {
        bytes_[at] = static_cast<std::uint8_t>(value);
        bytes_[at + 1] = static_cast<std::uint8_t>((bytes_[at + 1] & 0xF0) | (value >> 8 & 0x0F));
    } else {
        bytes_[at] = static_cast<std::uint8_t>((bytes_[at] & 0x0F) | (value << 4 & 0xF0));
        bytes_[at + 1] = static_cast<std::uint8_t>(value >> 4);
    }
    // An entry can straddle a sector boundary, so both of its bytes are marked.
    MarkChanged(at);
    MarkChanged(at + 1);
}

DosError FatTable::Chain(std::uint16_t first, std::vector<std::uint16_t>& chain) const {
    chain.clear();
    if (first == kClusterFree) return kDosOk;
    std::vector<bool> seen(lastCluster() + 1u, false);
    std::uint16_t cluster = first;
    while (true) {
        if (!IsDataCluster(cluster) || seen[cluster]) return kDosGeneralFailure;
        seen[cluster] = true;
        chain.push_back(cluster);
        cluster = Entry(cluster);
        // Values from FF8h up end the chain. Any other value is taken as the next cluster and
        // checked at the top of the loop.
        if (cluster >= kClusterFirstEnd) return kDosOk;
    }
}

std::uint16_t FatTable::FirstFree(std::uint16_t from) const {
    for (std::uint16_t cluster = from; cluster <= lastCluster(); ++cluster) {
        if (Entry(cluster) == kClusterFree) return cluster;
    }
    // 0 can mean 'none' because cluster 0 is never a data cluster.
    return kClusterFree;
}

std::uint32_t FatTable::FreeCount() const {
    std::uint32_t count = 0;
    for (std::uint16_t cluster = kFirstDataCluster; cluster <= lastCluster(); ++cluster) {
        if (Entry(cluster) == kClusterFree) ++count;
    }
    return count;
}

bool FatTable::Extend(std::vector<std::uint16_t>& chain, std::size_t length) {
    std::uint16_t from = kFirstDataCluster;
    while (chain.size() < length) {
        const std::uint16_t cluster = FirstFree(from);
        if (cluster == kClusterFree) return false;
        // FirstFree returned the lowest free cluster at or after from, so the search continues
        // after this one without rescanning lower clusters.
        from = static_cast<std::uint16_t>(cluster + 1);
        // The new cluster is ended before the old last cluster links to it, so the chain stays
        // terminated after each step.
        SetEntry(cluster, kClusterEndOfChain);
        if (!chain.empty()) SetEntry(chain.back(), cluster);
        chain.push_back(cluster);
    }
    return true;
}

void FatTable::Release(std::uint16_t first) {
    std::vector<std::uint16_t> chain;
    if (Chain(first, chain) == kDosOk) Shorten(chain, 0);
}

void FatTable::Shorten(std::vector<std::uint16_t>& chain, std::size_t length) {
    if (chain.size() <= length) return;
    for (std::size_t i = length; i < chain.size(); ++i) SetEntry(chain[i], kClusterFree);
    chain.resize(length);
    // Shortening to 0 frees every cluster and leaves an empty chain with nothing to end.
    if (!chain.empty()) SetEntry(chain.back(), kClusterEndOfChain);
}

std::vector<std::uint32_t> FatTable::ChangedSectors() const {
    std::vector<std::uint32_t> sectors;
    for (std::uint32_t i = 0; i < changed_.size(); ++i) {
        if (changed_[i]) sectors.push_back(i);
    }
    return sectors;
}

void FatTable::MarkChanged(std::size_t byteOffset) {
    // Offsets count from the start of bytes_, so flag i stands for the FAT's i-th sector.
    changed_[byteOffset / bytesPerSector_] = true;
}

}  // namespace duvo::dos::fat
