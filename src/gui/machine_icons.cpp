/*
 * Paints the drive, arrow and application icons in the 32-unit square that the icon library scales
 * to any pixel size. Both drives share one helper that draws a shaded beige box in mock
 * perspective, and each then adds its own front detail. The application icon reuses the 3.5-inch
 * disk drawing at reduced scale and lays a gold disc with rings over its lower right. Every
 * drawing here sets its own pen and brush before each shape, so none depends on painter state left
 * over from another.
 */
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include "gui/icon_drawings.h"

namespace duvo::gui {

namespace {

const QColor kCaseLight(0xee, 0xea, 0xe0);
const QColor kCaseDark(0xc4, 0xbd, 0xab);
const QColor kCaseEdge(0x7a, 0x73, 0x64);
const QColor kSlot(0x2a, 0x2a, 0x2c);
const QColor kLed(0x3c, 0xc8, 0x4a);

// Negative y points up, so the top and side faces lean up and to the right: the front corner (1.5,
// 12.5) has its back corner at (4.5, 8.5).
constexpr QPointF kDepth(3, -4);  // how far the drive's top and side reach back

// A drive: a beige box seen a little from above and the right, with its disk slot and busy light
// on the front.
void DrawDriveBox(QPainter& painter, const QRectF& front, const QRectF& slot, const QPointF& led) {
    // The top face comes first, then the darker right face, then the front over both, so the
    // front's outline lies on top where the faces meet.
    painter.setPen(QPen(kCaseEdge, 0.8));
    painter.setBrush(kCaseLight.lighter(104));
    painter.drawPolygon(
        QPolygonF({front.topLeft(), front.topLeft() + kDepth, front.topRight() + kDepth, front.topRight()}));
    painter.setBrush(kCaseDark.darker(112));
    painter.drawPolygon(QPolygonF(
        {front.topRight(), front.topRight() + kDepth, front.bottomRight() + kDepth, front.bottomRight()}));
    // The gradient runs from the front's top edge to its bottom edge, light to dark.
    QLinearGradient shade(front.topLeft(), front.bottomLeft());
    shade.setColorAt(0, kCaseLight);
    shade.setColorAt(1, kCaseDark);
    painter.setPen(QPen(kCaseEdge, 1));
    painter.setBrush(shade);
    painter.drawRect(front);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSlot);
    painter.drawRoundedRect(slot, 0.8, 0.8);
    painter.setBrush(kLed);
    painter.drawEllipse(led, 1.1, 1.1);
}

}  // namespace

void DrawFiveInchDrive(QPainter& painter) {
    // The front spans x 1.5 to 27.5. With the 3-unit depth its side reaches x 30.5 and its top
    // rises to y 8.5, both inside the 32 square.
    DrawDriveBox(painter, QRectF(1.5, 12.5, 26, 14), QRectF(4, 17.5, 21, 2.5), QPointF(4.5, 23.5));
    // The door latch, turned down: a disk is in.
    QLinearGradient latch(12.5, 0, 16.5, 0);
    latch.setColorAt(0, QColor(0x6a, 0x66, 0x5e));
    latch.setColorAt(1, QColor(0x3e, 0x3b, 0x36));
    painter.setPen(QPen(QColor(0x2a, 0x28, 0x24), 0.8));
    painter.setBrush(latch);
    // The latch covers the gradient's x range, 12.5 to 16.5, so it is lit on its left and dark on
    // its right, and it crosses the slot, which spans y 17.5 to 20.
    painter.drawRoundedRect(QRectF(12.5, 14.5, 4, 9.5), 1.2, 1.2);
}

void DrawThreeInchDrive(QPainter& painter) {
    // A smaller front, 22 by 11, with the slot and light placed to suit it.
    DrawDriveBox(painter, QRectF(3.5, 13.5, 22, 11), QRectF(6.5, 16.5, 16, 2.2), QPointF(7, 21.5));
    painter.setPen(QPen(kCaseEdge, 0.8));
    painter.setBrush(kCaseDark);
    painter.drawRoundedRect(QRectF(17.5, 20.5, 5, 2.5), 0.8, 0.8);  // the eject button
}

void DrawArrow(QPainter& painter) {
    QPainterPath arrow;
    arrow.moveTo(3.5, 12.5);
    arrow.lineTo(16.5, 12.5);
    arrow.lineTo(16.5, 6.5);
    arrow.lineTo(28.5, 16);
    arrow.lineTo(16.5, 25.5);
    arrow.lineTo(16.5, 19.5);
    arrow.lineTo(3.5, 19.5);
    arrow.closeSubpath();
    QLinearGradient shade(0, 6, 0, 26);
    shade.setColorAt(0, QColor(0x74, 0xcf, 0x6a));
    shade.setColorAt(1, QColor(0x2a, 0x86, 0x2e));
    painter.setPen(QPen(QColor(0x1c, 0x58, 0x1e), 1));
    painter.setBrush(shade);
    painter.drawPath(arrow);
}

void DrawApplication(QPainter& painter) {
    // A disk, and the tracks that formatting lays down on it.
    painter.save();
    // A scale of 0.84 shrinks the disk's 32-unit square to about 26.9 units at the top left,
    // leaving room for the gold disc centred at (22.5, 22.5). The save and restore keep this scale
    // away from the disc.
    painter.scale(0.84, 0.84);
    DrawThreeInchDisk(painter, {QColor(0x2d, 0x5f, 0xa8), "", false});
    painter.restore();

    const QPointF centre(22.5, 22.5);
    // The focal point sits up and to the left of the centre, so the gradient's light colour
    // gathers there.
    QRadialGradient gold(centre, 8.5, QPointF(20.5, 20));
    gold.setColorAt(0, QColor(0xff, 0xe0, 0x8a));
    gold.setColorAt(1, QColor(0xc8, 0x8a, 0x1c));
    painter.setPen(QPen(QColor(0x7a, 0x50, 0x10), 1));
    painter.setBrush(gold);
    painter.drawEllipse(centre, 8.5, 8.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x9a, 0x66, 0x14), 0.7));
    painter.drawEllipse(centre, 6.3, 6.3);
    painter.drawEllipse(centre, 4.2, 4.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xff, 0xff, 0xa0));
    // Qt measures these angles in sixteenths of a degree: this is a 40-degree translucent white
    // wedge that starts 60 degrees counterclockwise from three o'clock.
    painter.drawPie(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), 60 * 16, 40 * 16);
    painter.setBrush(QColor(0x3a, 0x2a, 0x10));
    painter.drawEllipse(centre, 1.8, 1.8);
}

}  // namespace duvo::gui
