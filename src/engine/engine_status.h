#pragma once

#include <cstdint>

namespace duvo::engine {

// The word result of an engine disk request: 0, or the BIOS status code as the BIOS gave it.
using EngineStatus = std::uint16_t;

// The values callers give a meaning of their own; every other one is a disk error shown in hex.
inline constexpr EngineStatus kEngineOk = 0x00;
inline constexpr EngineStatus kEngineWriteProtected = 0x03;
inline constexpr EngineStatus kEngineNotReady = 0x80;  // time-out: no disk, or the drive not ready

}  // namespace duvo::engine
