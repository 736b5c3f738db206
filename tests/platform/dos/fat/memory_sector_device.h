#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "platform/dos/fat/sector_device.h"

namespace duvo::dos::fat::test {

// A volume image in memory, as the FAT driver's tests give it sectors. It notes every sector
// written, can be write-protected and can have sectors that no longer read.
class MemorySectorDevice : public SectorDevice {
  public:
    explicit MemorySectorDevice(std::vector<std::uint8_t> image, std::size_t sectorBytes = 512)
        : image_(std::move(image)), sectorBytes_(sectorBytes) {}

    std::size_t SectorBytes() const override { return sectorBytes_; }
    DosError ReadSectors(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> out) override;
    DosError WriteSectors(std::uint32_t first, std::uint32_t count,
                          std::span<const std::uint8_t> in) override;

    const std::vector<std::uint8_t>& image() const { return image_; }
    const std::set<std::uint32_t>& writtenSectors() const { return written_; }
    void setWriteProtected(bool on) { writeProtected_ = on; }
    // Reads that touch this sector fail with a CRC error from now on.
    void MakeUnreadable(std::uint32_t sector) { unreadable_.insert(sector); }

  private:
    bool Holds(std::uint32_t first, std::uint32_t count, std::size_t bytes) const;

    std::vector<std::uint8_t> image_;
    std::size_t sectorBytes_;
    std::set<std::uint32_t> written_;
    std::set<std::uint32_t> unreadable_;
    bool writeProtected_ = false;
};

}  // namespace duvo::dos::fat::test
