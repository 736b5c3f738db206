#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/engine_module.h"

namespace duvo::engine {

// The resource the program carries the DiskEngine as.
inline constexpr std::string_view kEngineResourceName = "DUV_BIN";

using EngineImage = std::array<std::uint8_t, kModuleSize>;

// DUV_BIN as shipped, byte for byte what loading copies to the start of the EngineArena: the
// EngineBlock with its operation table and locators, an AddressFieldList of 0, 0, 0, 2 entries,
// zeroed private state and the banner.
const EngineImage& DuvBinImage();

}  // namespace duvo::engine
