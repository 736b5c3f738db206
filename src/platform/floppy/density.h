#pragma once

#include <cstdint>
#include <string_view>

namespace duvo::floppy {

// The recording density of a track, or the highest density a medium or drive takes. The same
// recording is read at different data rates by different drives, so the density, not the rate,
// is what a track keeps.
enum class Density : std::uint8_t { Double = 0, High = 1, Extra = 2 };

inline constexpr int kDensityCount = 3;

// "dd", "hd", "ed".
std::string_view DensityCode(Density density);
bool ParseDensity(std::string_view code, Density& out);

}  // namespace duvo::floppy
