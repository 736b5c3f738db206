#pragma once

#include <cstdint>

namespace duvo::bios {

// What interrupt 13h returns in AH for a diskette request (and keeps at 40:41).
inline constexpr std::uint8_t kStatusOk = 0x00;
inline constexpr std::uint8_t kStatusBadCommand = 0x01;
inline constexpr std::uint8_t kStatusAddressMarkNotFound = 0x02;
inline constexpr std::uint8_t kStatusWriteProtected = 0x03;
inline constexpr std::uint8_t kStatusSectorNotFound = 0x04;
inline constexpr std::uint8_t kStatusDmaOverrun = 0x08;
inline constexpr std::uint8_t kStatusMediaTypeNotSupported = 0x0C;
inline constexpr std::uint8_t kStatusCrcError = 0x10;
inline constexpr std::uint8_t kStatusControllerFailure = 0x20;
inline constexpr std::uint8_t kStatusSeekFailure = 0x40;
inline constexpr std::uint8_t kStatusTimeout = 0x80;

}  // namespace duvo::bios
