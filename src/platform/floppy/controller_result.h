#pragma once

#include <cstdint>

namespace duvo::floppy {

// How a real drive's controller ended a command: the floppy controller's result registers ST0, ST1
// and ST2, or a USB floppy drive's sense key and code, and whether it answered at all.
struct ControllerResult {
    bool timedOut = false;
    std::uint8_t st0 = 0;
    std::uint8_t st1 = 0;
    std::uint8_t st2 = 0;
    std::uint8_t senseKey = 0;
    std::uint8_t senseCode = 0;
};

}  // namespace duvo::floppy
