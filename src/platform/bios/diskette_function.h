#pragma once

#include <cstdint>

namespace duvo::bios {

// The interrupt 13h diskette functions (AH) this BIOS serves.
inline constexpr std::uint8_t kFunctionReset = 0x00;
inline constexpr std::uint8_t kFunctionRead = 0x02;
inline constexpr std::uint8_t kFunctionWrite = 0x03;
inline constexpr std::uint8_t kFunctionVerify = 0x04;
inline constexpr std::uint8_t kFunctionFormatTrack = 0x05;
inline constexpr std::uint8_t kFunctionSetMediaType = 0x18;

// Diskette units 0..3; DL names one.
inline constexpr int kDisketteUnits = 4;

}  // namespace duvo::bios
