/*
 * Paints the disk icons in icon units that the caller's painter scales, with the body's gradient
 * running over a 32-by-32 square. Each drawing fills a body with a diagonal gradient, then adds
 * the shutter or hub, the label and its text. Where there are holes, they are cleared last with
 * Punch, so they cut through everything painted before them. DrawUnknownDisk reuses the cut-corner
 * outline with a dashed pen and a large question mark.
 */
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "gui/icon_drawings.h"

namespace duvo::gui {

namespace {

// Leaves the bold font and the text pen set on the painter, so each caller sets its own pen again
// before drawing more lines.
void DrawLabelText(QPainter& painter, const QRectF& box, const char* text, const QColor& color, int pixels) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(pixels);  // in icon units: the painter's scale does the rest
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(text));
}

// Punches a hole through the drawing, so that the dialog shows through it.
void Punch(QPainter& painter, const QPainterPath& hole) {
    // Clear mode zeroes the pixels under the path whatever the brush colour. Save and restore put
    // the composition mode back, so later painting composes normally.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(hole, Qt::black);
    painter.restore();
}

// Traces a square from (3.5, 2.5) to (29.5, 29.5), with the top-right corner cut 3 units along
// each edge. The unknown disk shares this outline.
QPainterPath ThreeInchOutline() {
    // The corner that is cut off shows which way the disk goes in.
    QPainterPath body;
    body.moveTo(3.5, 2.5);
    body.lineTo(26.5, 2.5);
    body.lineTo(29.5, 5.5);
    body.lineTo(29.5, 29.5);
    body.lineTo(3.5, 29.5);
    body.closeSubpath();
    return body;
}

}  // namespace

void DrawThreeInchDisk(QPainter& painter, const DiskLook& look) {
    // Lighter at the top left and darker at the bottom right, across the whole icon.
    QLinearGradient shade(0, 0, 32, 32);
    shade.setColorAt(0, look.body.lighter(135));
    shade.setColorAt(1, look.body.darker(115));
    painter.setPen(QPen(look.body.darker(190), 1));
    painter.setBrush(shade);
    painter.drawPath(ThreeInchOutline());

    // The shutter spans x 9.5 to 23.5 along the top edge. The dark slot drawn into it is 3 by 7,
    // from x 17.
    const QRectF shutter(9.5, 2.5, 14, 10);
    QLinearGradient metal(shutter.topLeft(), shutter.topRight());
    metal.setColorAt(0, QColor(0xc9, 0xcf, 0xd6));
    metal.setColorAt(0.45, QColor(0xf4, 0xf6, 0xf8));
    metal.setColorAt(1, QColor(0xa4, 0xab, 0xb3));
    painter.setPen(QPen(QColor(0x5f, 0x66, 0x6e), 1));
    painter.setBrush(metal);
    painter.drawRect(shutter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x35, 0x3a, 0x40));
    painter.drawRect(QRectF(17, 4, 3, 7));

    const QRectF label(7.5, 15.5, 18, 12);
    painter.setPen(QPen(QColor(0xa9, 0xa3, 0x90), 1));
    painter.setBrush(QColor(0xfb, 0xf8, 0xef));
    painter.drawRect(label);
    // Trimming 3 units off the bottom keeps the density text above the ruled line at y 25.5.
    DrawLabelText(painter, label.adjusted(0, 0, 0, -3), look.density, look.body.darker(110), 7);
    painter.setPen(QPen(QColor(0xcf, 0xc8, 0xb4), 1));
    painter.drawLine(QPointF(10, 25.5), QPointF(23, 25.5));

    QPainterPath holes;
    // This window is always cut; the second hole, at the opposite bottom corner, is cut only when
    // densityHole is set.
    holes.addRect(QRectF(4.5, 25.5, 2, 2.5));  // the write-protect window
    if (look.densityHole) holes.addRect(QRectF(26.5, 25.5, 2, 2.5));
    Punch(painter, holes);
}

void DrawFiveInchDisk(QPainter& painter, const DiskLook& look) {
    const QRectF sleeve(2.5, 2.5, 27, 27);
    QLinearGradient shade(0, 0, 32, 32);
    shade.setColorAt(0, look.body.lighter(150));
    shade.setColorAt(1, look.body);
    painter.setPen(QPen(look.body.darker(200), 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(sleeve, 1.5, 1.5);

    const QRectF label(4.5, 4.5, 14, 7);
    painter.setPen(QPen(QColor(0xa9, 0xa3, 0x90), 0.6));
    painter.setBrush(QColor(0xfb, 0xf8, 0xef));
    painter.drawRect(label);
    DrawLabelText(painter, label, look.density, QColor(0x2a, 0x2a, 0x30), 6);

    // The magnetic disk shows through the hub and the head window.
    const QColor oxide(0x7a, 0x52, 0x30);
    // The hub's disk has radius 5.5. With densityHole a ring of radius 4 goes over it, and the
    // punch of radius 2.6 leaves the ring from 2.6 to 4 and oxide from 4 to 5.5.
    const QPointF hub(16, 17.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(oxide);
    painter.drawEllipse(hub, 5.5, 5.5);
    if (look.densityHole) {
        painter.setBrush(QColor(0xc4, 0x9a, 0x6c));  // the reinforcing ring of a double-density disk
        painter.drawEllipse(hub, 4, 4);
        // The brush goes back to oxide because the head window and the index hole are drawn with
        // it next.
        painter.setBrush(oxide);
    }
    painter.drawRoundedRect(QRectF(14.5, 24.5, 3, 4.5), 1.5, 1.5);
    painter.drawEllipse(QPointF(23, 16), 0.9, 0.9);  // the index hole

    QPainterPath holes;
    holes.addEllipse(hub, 2.6, 2.6);
    // Runs from x 28 to 30, across the sleeve's edge at 29.5, so it shows as a notch in the side.
    holes.addRect(QRectF(28, 7, 2, 3));  // the write-protect notch
    Punch(painter, holes);
}

void DrawUnknownDisk(QPainter& painter) {
    QLinearGradient shade(0, 0, 32, 32);
    shade.setColorAt(0, QColor(0xee, 0xf0, 0xf3));
    shade.setColorAt(1, QColor(0xc0, 0xc5, 0xcc));
    painter.setPen(QPen(QColor(0x80, 0x87, 0x90), 1, Qt::DashLine));
    painter.setBrush(shade);
    painter.drawPath(ThreeInchOutline());

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(0x1f, 0x5f, 0xbf));
    // A 22-pixel bold question mark centred in the outline's box.
    painter.drawText(QRectF(3, 3, 27, 27), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace duvo::gui
