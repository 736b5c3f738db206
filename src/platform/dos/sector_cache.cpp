/*
 * Keeps a floppy's sectors in a map ordered by sector number, each entry holding the bytes and
 * whether they still wait to be written. Reads fill the cache only while read caching is on.
 * Writes either wait for a commit or pass through. A commit asks `Waiting` for the sector list,
 * writes each sector, then calls `MarkWritten`. Turning read caching off drops every entry that is
 * not waiting.
 */
#include "platform/dos/sector_cache.h"

#include "platform/dos/api/dos_function.h"

namespace duvo::dos {

std::uint8_t SectorCache::status() const {
    // A bit is set for each kind of caching that is off, so with both on the status is 0.
    return static_cast<std::uint8_t>((readCaching_ ? 0 : kCacheReadIsOff) |
                                     (writeCaching_ ? 0 : kCacheWriteIsOff));
}

void SectorCache::SetReadCaching(bool on) {
    readCaching_ = on;
    if (on) return;
    // Waiting entries survive, because they hold data not yet on the disk.
    std::erase_if(sectors_, [](const auto& item) { return !item.second.waiting; });
}

std::optional<std::span<const std::uint8_t>> SectorCache::Find(std::uint32_t sector) const {
    const auto found = sectors_.find(sector);
    if (found == sectors_.end()) return std::nullopt;
    // The span points into the map entry and is valid only until that sector is kept again, marked
    // written or forgotten.
    return std::span<const std::uint8_t>(found->second.data);
}

void SectorCache::KeepRead(std::uint32_t sector, std::span<const std::uint8_t> data) {
    if (!readCaching_) return;
    sectors_[sector] = {{data.begin(), data.end()}, false};
}

void SectorCache::KeepWritten(std::uint32_t sector, std::span<const std::uint8_t> data, bool waiting) {
    // A sector written straight through while read caching is off is dropped, so `Find` cannot
    // return an older copy of it.
    if (!waiting && !readCaching_) {
        sectors_.erase(sector);
        return;
    }
    sectors_[sector] = {{data.begin(), data.end()}, waiting};
}

std::vector<std::uint32_t> SectorCache::Waiting() const {
    std::vector<std::uint32_t> waiting;
    for (const auto& [sector, entry] : sectors_) {
        if (entry.waiting) waiting.push_back(sector);
    }
    return waiting;
}

void SectorCache::MarkWritten(std::uint32_t sector) {
    const auto found = sectors_.find(sector);
    if (found == sectors_.end()) return;
    found->second.waiting = false;
    // Once written, an entry is only worth keeping if read caching is on.
    if (!readCaching_) sectors_.erase(found);
}

}  // namespace duvo::dos
