#pragma once

#include <cstdint>

#include "platform/bios/bios.h"

namespace duvo::engine {

// The DiskEngine loaded into the EngineArena: DUV_BIN copied to offset 0, and the code of each
// operation standing at the entry point the operation table names (the EotGuard and the probe
// handler at addresses of their own), so that calls and hooks reach it as they reach real-mode
// code. The engine keeps all its state in the arena's bytes. Destroying it takes the code away; the
// bytes stay, as in memory given back.
class DiskEngine {
  public:
    DiskEngine(bios::Bios& bios, std::uint16_t arenaSegment);
    ~DiskEngine();
    DiskEngine(const DiskEngine&) = delete;
    DiskEngine& operator=(const DiskEngine&) = delete;

  private:
    bios::Bios& bios_;
    std::uint16_t segment_;
};

}  // namespace duvo::engine
