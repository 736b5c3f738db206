/*
 * Accepts a layout only when every ID matches the track's cylinder, head and size, and numbers
 * 1..n appear once each; an empty layout fails.
 */
#include "platform/floppy/plain_track.h"

#include <vector>

namespace duvo::floppy {

bool PlainTrack(const TrackLayout& layout) {
    std::vector<bool> seen(layout.ids.size() + 1, false);
    for (const SectorId& id : layout.ids) {
        if (id.c != layout.cylinder || id.h != layout.head || id.n != layout.sizeCode || id.r == 0 ||
            id.r > layout.ids.size() || seen[id.r])
            return false;
        seen[id.r] = true;
    }
    return !layout.ids.empty();
}

}  // namespace duvo::floppy
