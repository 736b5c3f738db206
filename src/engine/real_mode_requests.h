#pragma once

#include <cstdint>

#include "engine/engine_module.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"

namespace duvo::engine {

// The interrupts real-mode code reaches DOS by, and the requests the engine and the host make of it
// (the DOS layer's contract).
inline constexpr std::uint8_t kVectorDos = 0x21;
inline constexpr std::uint8_t kVectorAbsoluteRead = 0x25;
inline constexpr std::uint8_t kVectorMultiplex = 0x2F;

inline constexpr std::uint8_t kDosAllocationInformation = 0x1C;
inline constexpr std::uint8_t kDosSetVector = 0x25;
inline constexpr std::uint8_t kDosVersion = 0x30;
inline constexpr std::uint8_t kDosDriveParameterBlock = 0x32;
inline constexpr std::uint8_t kDosGetVector = 0x35;
inline constexpr std::uint8_t kDosFreeSpace = 0x36;
inline constexpr std::uint16_t kDosGenericIoctl = 0x440D;
inline constexpr std::uint16_t kDosResetDrive = 0x710D;

// Generic IOCTL for block devices: CH the category, CL the minor code.
inline constexpr std::uint16_t kIoctlGetDeviceParameters = 0x0860;
inline constexpr std::uint16_t kIoctlLockPhysicalVolume = 0x084B;
inline constexpr std::uint16_t kIoctlUnlockPhysicalVolume = 0x086B;

inline constexpr std::uint16_t kBeginCriticalSection = 0x1681;
inline constexpr std::uint16_t kEndCriticalSection = 0x1682;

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
