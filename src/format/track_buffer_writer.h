#pragma once

#include <cstdint>
#include <span>

#include "engine/engine_status.h"
#include "engine/host_bridge.h"
#include "platform/bios/real_mode_memory.h"

namespace duvo::format {

// Whole sectors on one track, written from the TrackBuffer.
struct SectorRun {
    int cylinder = 0;
    int head = 0;
    int firstSector = 1;
    int count = 0;
    std::uint16_t bufferOffset = 0;
};

// How the volume writers reach the disk while it is locked: bytes put into the TrackBuffer, then BIOS
// writes of whole sectors from it through the engine (BiosCallRetry) on the drive's BIOS unit. Nothing
// is ever put past the end of the TrackBuffer.
class TrackBufferWriter {
  public:
    TrackBufferWriter(engine::HostBridge& bridge, bios::RealModeMemory& memory, std::uint8_t biosUnit);

    void Put(std::uint32_t offset, std::span<const std::uint8_t> bytes);
    void Fill(std::uint32_t offset, std::uint32_t count, std::uint8_t value);
    // BIOS function 03h. The status, which the writers do not examine: a disk that formatted and
    // verified but cannot be written still ends with the completion box.
    engine::EngineStatus Write(const SectorRun& run);

  private:
    std::uint32_t Linear(std::uint32_t offset) const;
    std::uint32_t Room(std::uint32_t offset) const;

    engine::HostBridge& bridge_;
    bios::RealModeMemory& memory_;
    std::uint8_t biosUnit_;
};

}  // namespace duvo::format
