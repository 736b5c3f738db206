#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace duvo::dos {

// The disk cache's copy of one floppy drive's sectors, read and write caching switched apart as
// the multiplex 4A10h interface switches them. Sectors written while write caching is on wait here
// until they are committed; read caching off keeps only those.
class SectorCache {
  public:
    bool readCaching() const { return readCaching_; }
    bool writeCaching() const { return writeCaching_; }
    std::uint8_t status() const;
    void SetReadCaching(bool on);
    void SetWriteCaching(bool on) { writeCaching_ = on; }

    // The cached bytes of a sector, when there are any.
    std::optional<std::span<const std::uint8_t>> Find(std::uint32_t sector) const;
    // A sector read from the disk (kept only while read caching is on) or written to it.
    void KeepRead(std::uint32_t sector, std::span<const std::uint8_t> data);
    void KeepWritten(std::uint32_t sector, std::span<const std::uint8_t> data, bool waiting);

    // The sectors waiting to be written, in order.
    std::vector<std::uint32_t> Waiting() const;
    void MarkWritten(std::uint32_t sector);

    // Forgets every sector, waiting ones included: callers commit first.
    void Forget() { sectors_.clear(); }

  private:
    struct Entry {
        std::vector<std::uint8_t> data;
        bool waiting = false;
    };

    bool readCaching_ = true;
    bool writeCaching_ = true;
    std::map<std::uint32_t, Entry> sectors_;
};

}  // namespace duvo::dos
