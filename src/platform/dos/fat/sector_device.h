#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos/api/dos_error.h"

namespace duvo::dos::fat {

// Where a FAT volume's sectors come from: logical sectors 0.. of one medium, as interrupt 25h/26h
// number them. The DOS layer serves it through interrupt 13h and its sector cache.
class SectorDevice {
  public:
    virtual ~SectorDevice() = default;

    // Bytes in one sector; the boot sector's bytes per sector must agree.
    virtual std::size_t SectorBytes() const = 0;

    // `out` / `in` hold exactly count * SectorBytes() bytes. A failure leaves nothing promised
    // about the bytes that were read or written before it.
    virtual DosError ReadSectors(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> out) = 0;
    virtual DosError WriteSectors(std::uint32_t first, std::uint32_t count,
                                  std::span<const std::uint8_t> in) = 0;
};

}  // namespace duvo::dos::fat
