#pragma once

#include <cstdint>

#include "engine/engine_module.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"
#include "platform/dos/api/dos_function.h"

namespace duvo::engine {

// The status of a BIOS disk request: 0, or the status byte the BIOS returned in AH with the carry.
inline std::uint16_t BiosStatus(const bios::Registers& result) {
    return result.carry() ? result.ah() : 0;
}

// Windows critical section around work that must not be interleaved with another virtual machine.
void BeginCriticalSection(EngineModule& engine);
void EndCriticalSection(EngineModule& engine);

// DOS functions 25h and 35h.
void DosSetVector(EngineModule& engine, std::uint8_t vector, bios::FarPointer target);
bios::FarPointer DosGetVector(EngineModule& engine, std::uint8_t vector);

}  // namespace duvo::engine
