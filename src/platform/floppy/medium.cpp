#include "platform/floppy/medium.h"

namespace duvo::floppy {

Medium::Medium(Density highest) : highest_(highest), tracks_(kCylinders * kHeads) {}

int Medium::FormattedCylinders() const {
    for (int cylinder = kCylinders - 1; cylinder >= 0; --cylinder) {
        if (At(cylinder, 0).formatted || At(cylinder, 1).formatted) return cylinder + 1;
    }
    return 0;
}

}  // namespace duvo::floppy
