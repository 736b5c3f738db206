/*
 * Converts densities to and from their two-letter codes, the enum's value serving as the table
 * index.
 */
#include "platform/floppy/density.h"

namespace duvo::floppy {

namespace {
constexpr std::string_view kDensityCodes[kDensityCount] = {"dd", "hd", "ed"};
}

std::string_view DensityCode(Density density) {
    return kDensityCodes[static_cast<int>(density)];
}

// Leaves out untouched when nothing matches; the match is exact, so "HD" fails.
bool ParseDensity(std::string_view code, Density& out) {
    for (int i = 0; i < kDensityCount; ++i) {
        if (code == kDensityCodes[i]) {
            out = static_cast<Density>(i);
            return true;
        }
    }
    return false;
}

}  // namespace duvo::floppy
