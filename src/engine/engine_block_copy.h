#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_block.h"
#include "platform/bios/real_mode_memory.h"

namespace duvo::engine {

// The host's copy of the EngineBlock. Pull after a call whose results are read; write parameters
// here and push before the call that uses them.
class EngineBlockCopy {
  public:
    void Pull(const bios::RealModeMemory& memory, std::uint16_t arenaSegment);
    void Push(bios::RealModeMemory& memory, std::uint16_t arenaSegment) const;

    // The entry point of an operation, from the copy's operation table.
    std::uint16_t EntryPoint(Operation operation) const;

    std::uint8_t Get(BlockField field) const { return bytes_[static_cast<std::uint16_t>(field)]; }
    void Set(BlockField field, std::uint8_t value) { bytes_[static_cast<std::uint16_t>(field)] = value; }

    // The host's part of an AddressFieldList entry: its sector number and size code. An index
    // outside the list changes nothing.
    void SetAddressField(int index, std::uint8_t sector, std::uint8_t sizeCode);
    // Byte `field` (kFieldCylinder .. kFieldSizeCode) of entry `index`; 0 outside the list.
    std::uint8_t AddressField(int index, int field) const;

    const std::array<std::uint8_t, kEngineBlockSize>& bytes() const { return bytes_; }

  private:
    std::array<std::uint8_t, kEngineBlockSize> bytes_{};
};

}  // namespace duvo::engine
