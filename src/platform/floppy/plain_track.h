#pragma once

#include "platform/floppy/host_drive.h"

namespace duvo::floppy {

// True when the IDs asked for are the plain ones of the track: this cylinder and side, the layout's
// size, sectors 1..n each once. A drive that lays down sectors in an order of its own can format no
// other.
bool PlainTrack(const TrackLayout& layout);

}  // namespace duvo::floppy
