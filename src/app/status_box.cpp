#include "app/status_box.h"

#include <algorithm>

namespace duvo::app {

namespace {

namespace sb = status_box;
using enum user::ControlKind;
using user::ControlTemplate;

constexpr int kPercentRange = 100;

// The bar is a full progress bar whose width is cut to the percentage: a filled rectangle.
constexpr ControlTemplate kStatusControls[] = {
    {1, kFrame, "", 4, 4, 192, 92},                                       // frame
    {146, kIcon, kApplicationIcon, 10, 10, 20, 20},                       // the program's icon
    {sb::kTypeName, kText, "", 40, 10, 150, 10},                          // "1.44 meg (DOS)"
    {sb::kStep, kText, "", 40, 24, 150, 10},                              // "Formatting..."
    {sb::kDetail, kText, "", 40, 36, 150, 10},                            // "Cylinder: 3   Head: 1"
    {sb::kBar, kProgressBar, "", 12, 54, 176, 10},                        // the filled part
    {154, kFrame, "", 11, 53, 178, 12},                                   // its frame, the ticks
    {sb::kPercent, kText, "", 12, 68, 60, 10},                            // "42% done"
    {sb::kMediaErrors, kText, "", 100, 68, 88, 10, user::kRightAligned},  // "(0 media errors)"
    {171, kEtchedLine, "", 8, 80, 184, 1},                                // divider
    {sb::kHint, kText, "", 12, 84, 176, 10, user::kCentered},             // "Press <Esc> ..."
};

}  // namespace

const user::DialogTemplate kStatusBoxTemplate = {"STATUS", "Disk Status",  80, 60, 200, 100, 0,
                                                 nullptr,  kStatusControls};

bool DO_GO(Program&, user::Dialog& box, const user::Message& message) {
    if (message.kind != user::MessageKind::kInitDialog) return false;
    box.SetRange(sb::kBar, 0, kPercentRange);
    box.SetPosition(sb::kBar, kPercentRange);
    return true;
}

void SetStatusLine(user::Dialog& box, int id, std::string_view text) {
    box.SetText(id, text);
    box.Repaint();
}

void ShowStatusBar(user::Dialog& box, int percent) {
    const user::ControlTemplate* full = user::FindControl(box.dialogTemplate(), sb::kBar);
    if (!full) return;
    const int width = full->width * std::clamp(percent, 0, kPercentRange) / kPercentRange;
    box.MoveControl(sb::kBar, full->x, full->y, std::max(width, 1), full->height);
    box.Repaint();
}

}  // namespace duvo::app
