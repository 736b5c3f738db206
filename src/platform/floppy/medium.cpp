/*
 * Keeps a disk's tracks in one vector, two per cylinder, and its surface defects in a list that is
 * searched on each query.
 */
#include "platform/floppy/medium.h"

#include <algorithm>

namespace duvo::floppy {

Medium::Medium(Density highest) : highest_(highest), tracks_(kCylinders * kHeads) {}

int Medium::FormattedCylinders() const {
    for (int cylinder = kCylinders - 1; cylinder >= 0; --cylinder) {
        // The scan runs downward, so the first formatted cylinder found is the highest one.
        if (At(cylinder, 0).formatted || At(cylinder, 1).formatted) return cylinder + 1;
    }
    return 0;
}

bool Medium::AddDefect(const Defect& defect) {
    // The fields are unsigned bytes, so only the upper bounds need checking.
    const bool onDisk = defect.cylinder < kCylinders && defect.head < kHeads;
    if (!onDisk || std::find(defects_.begin(), defects_.end(), defect) != defects_.end()) return false;
    defects_.push_back(defect);
    return true;
}

bool Medium::Defective(int cylinder, int head, int sector) const {
    return std::any_of(defects_.begin(), defects_.end(), [&](const Defect& defect) {
        // Sector 0 matches the whole track: defect {3, 1, 0} makes Defective(3, 1, 7) true.
        return defect.cylinder == cylinder && defect.head == head &&
               (defect.sector == 0 || defect.sector == sector);
    });
}

}  // namespace duvo::floppy
