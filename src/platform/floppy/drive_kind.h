#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/floppy/density.h"

namespace duvo::floppy {

// The kind of a floppy drive, numbered as the rest of the program numbers drive kinds.
enum class DriveKind : std::uint8_t {
    k360 = 0,   // 5.25-inch double density
    k720 = 1,   // 3.5-inch double density
    k1200 = 2,  // 5.25-inch high density
    k1440 = 3,  // 3.5-inch high density
    k2880 = 4,  // 3.5-inch extra-high density
};

inline constexpr int kDriveKindCount = 5;

// What a drive of a kind can do.
struct DriveCapabilities {
    int cylinderLimit;  // cylinders the head can reach (0 .. limit-1)
    Density highest;    // the drive handles every density up to this one
    bool fiveInch;      // a 5.25-inch drive, not a 3.5-inch one
    int kilobytes;      // the "360", "720"... that names the kind
};

// The limits leave room for every cylinder count the formats offer: 1..45 on 5.25-inch
// double-density drives, 1..85 on the others.
inline constexpr DriveCapabilities kDriveCapabilities[kDriveKindCount] = {
    {45, Density::Double, true, 360},   // 360 k drive
    {85, Density::Double, false, 720},  // 720 k drive
    {85, Density::High, true, 1200},    // 1.2 meg drive
    {85, Density::High, false, 1440},   // 1.44 meg drive
    {85, Density::Extra, false, 2880},  // 2.88 meg drive
};

constexpr const DriveCapabilities& CapabilitiesOf(DriveKind kind) {
    return kDriveCapabilities[static_cast<int>(kind)];
}

constexpr bool Handles(DriveKind kind, Density density) {
    return density <= CapabilitiesOf(kind).highest;
}

// "1440" -> k1440; false for anything else.
bool ParseDriveKind(std::string_view text, DriveKind& out);

// "1440" for k1440.
std::string DriveKindCode(DriveKind kind);

}  // namespace duvo::floppy
