#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"
#include "platform/bios/real_mode_memory.h"

namespace duvo::bios {

// The interrupt vector table at 0000:0000: vector n is the far pointer stored at n * 4. Some
// vectors point at data rather than code (1Eh: the diskette parameter table).
inline constexpr std::uint8_t kVectorDiskette = 0x13;
inline constexpr std::uint8_t kVectorDisketteParameters = 0x1E;

constexpr std::uint32_t VectorAddress(std::uint8_t vector) {
    return std::uint32_t{vector} * 4;
}

inline FarPointer GetVector(const RealModeMemory& memory, std::uint8_t vector) {
    return memory.ReadFarPointer(VectorAddress(vector));
}

inline void SetVector(RealModeMemory& memory, std::uint8_t vector, FarPointer target) {
    memory.WriteFarPointer(VectorAddress(vector), target);
}

}  // namespace duvo::bios
