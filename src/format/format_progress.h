#pragma once

#include <string>

#include "platform/user/dialog.h"

namespace duvo::format {

// The percentage of the track loop at cylinder `cylinder` of `cylinders`: the cylinders before the
// last one divide 100, so the last cylinder starts at 100 %. A format of one cylinder has no such
// span; it shows 0 % while its one cylinder is laid down, and the writers go on from there.
int TrackLoopPercent(int cylinder, int cylinders);

// "%d%% done" in line 137 and the bar at that width.
void ShowPercentDone(user::Dialog& box, int percent);

}  // namespace duvo::format
