#pragma once

#include <cstdint>
#include <functional>

namespace duvo::engine {

// What the platform says a drive number is, numbered as the old drive-type query numbered it.
enum class DriveType : std::uint8_t {
    kNone = 0,
    kRemovable = 2,
    kFixed = 3,
    kRemote = 4,
};

// Asked for drive numbers 0 (A:) to 25 at start-up; the program wires it to the DOS layer.
using DriveTypeQuery = std::function<DriveType(int driveNumber)>;

}  // namespace duvo::engine
