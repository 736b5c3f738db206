/*
 * Turns the track loop's position into a percentage and shows it in the status box as text and bar
 * width; StatusBoxLines reports through the same routine.
 */
#include "format/format_progress.h"

#include <algorithm>
#include <cstdio>

#include "app/status_box.h"
#include "format/status_box_lines.h"

namespace duvo::format {

int TrackLoopPercent(int cylinder, int cylinders) {
    // With 80 cylinders, cylinder 79 gives 79 x 100 / 79 = 100, and cylinder 40 gives 50.
    return cylinder * 100 / std::max(cylinders - 1, 1);
}

void ShowPercentDone(user::Dialog& box, int percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%% done", percent);
    app::SetStatusLine(box, app::status_box::kPercent, text);
    app::ShowStatusBar(box, percent);
}

void StatusBoxLines::ShowPercent(int percent) {
    ShowPercentDone(box_, percent);
}

}  // namespace duvo::format
