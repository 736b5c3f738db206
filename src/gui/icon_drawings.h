#pragma once

#include <QColor>
#include <QPainter>

namespace duvo::gui {

// Our drawings of the program's icons. Each paints into the square (0, 0)-(32, 32) of the painter's
// coordinates, so that it is crisp at 32 pixels and scales to any other size.

struct DiskLook {
    QColor body;
    const char* density;  // printed on the label: "DD", "HD", "ED"
    bool densityHole;     // high and extra-high density disks have a second hole
};

void DrawThreeInchDisk(QPainter& painter, const DiskLook& look);
void DrawFiveInchDisk(QPainter& painter, const DiskLook& look);
void DrawUnknownDisk(QPainter& painter);
void DrawFiveInchDrive(QPainter& painter);
void DrawThreeInchDrive(QPainter& painter);
void DrawArrow(QPainter& painter);
void DrawApplication(QPainter& painter);

}  // namespace duvo::gui
