#pragma once

#include <array>
#include <cstdint>

#include "disk_formats/boot_sector_layout.h"

namespace duvo::disk_formats {

// The assembled boot programs (resources/boot/*.asm), generated at build time.
extern const std::array<std::uint8_t, kBootSectorSize> kBootBinImage;
extern const std::array<std::uint8_t, kBootSectorSize> kBoot7BinImage;
extern const std::array<std::uint8_t, kBootSectorSize> kCBootBinImage;

}  // namespace duvo::disk_formats
