#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bios/far_pointer.h"

namespace duvo::bios {

// The memory a real-mode program sees: the first megabyte plus the 64 KiB that FFFF:xxxx reaches.
// Values are little-endian, as on the PC. Addresses past the end read as zero and take no writes,
// so a bad pointer from a caller can never reach outside the model. ROM is not write-protected:
// whoever patches a table in ROM patches the bytes the next request reads.
class RealModeMemory {
  public:
    static constexpr std::uint32_t kSize = 0x110000;

    RealModeMemory() : bytes_(kSize, 0) {}

    std::uint8_t ReadByte(std::uint32_t linear) const;
    std::uint16_t ReadWord(std::uint32_t linear) const;
    std::uint32_t ReadDword(std::uint32_t linear) const;
    void WriteByte(std::uint32_t linear, std::uint8_t value);
    void WriteWord(std::uint32_t linear, std::uint16_t value);
    void WriteDword(std::uint32_t linear, std::uint32_t value);

    std::uint8_t ReadByte(FarPointer at) const { return ReadByte(at.Linear()); }
    std::uint16_t ReadWord(FarPointer at) const { return ReadWord(at.Linear()); }
    std::uint32_t ReadDword(FarPointer at) const { return ReadDword(at.Linear()); }
    void WriteByte(FarPointer at, std::uint8_t value) { WriteByte(at.Linear(), value); }
    void WriteWord(FarPointer at, std::uint16_t value) { WriteWord(at.Linear(), value); }
    void WriteDword(FarPointer at, std::uint32_t value) { WriteDword(at.Linear(), value); }

    // A far pointer as stored in memory: offset word first, then segment word.
    FarPointer ReadFarPointer(std::uint32_t linear) const;
    void WriteFarPointer(std::uint32_t linear, FarPointer value);

    // Block copies run on linear addresses, as the DMA controller does. Bytes past the end of memory
    // read as zero and are not written; the result is false when any byte fell outside.
    bool ReadBlock(std::uint32_t linear, std::span<std::uint8_t> out) const;
    bool WriteBlock(std::uint32_t linear, std::span<const std::uint8_t> in);

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace duvo::bios
