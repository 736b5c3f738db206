/*
 * Maps icon resource names to painting functions and renders those drawings as pixmaps and icons.
 * A name is looked up by a linear scan of a fixed table. The disk entries wrap the shared disk
 * drawings in lambdas that fix the body colour, density text and hole flag. IconPixmap scales the
 * painter so a drawing made for the 32-unit square fills the requested pixel size, and IconOf
 * gathers pixmaps of several sizes into one QIcon.
 */
#include "gui/icon_library.h"

#include <QPainter>

#include "gui/icon_drawings.h"

namespace duvo::gui {

namespace {

using Drawing = void (*)(QPainter&);

struct NamedIcon {
    std::string_view name;
    Drawing draw;
};

const QColor kDoubleDensityBody(0x2f, 0x4f, 0x86);
const QColor kHighDensityBody(0x2b, 0x2d, 0x33);
const QColor kExtraDensityBody(0x7a, 0x1f, 0x3a);
const QColor kFiveInchSleeve(0x26, 0x26, 0x2a);

// Lambdas that capture nothing convert to the plain function pointer Drawing, so they sit in this
// constexpr table alongside the free drawing functions.
constexpr NamedIcon kIcons[] = {
    {"DUV4_ICON", DrawApplication},  // the program
    {"DISK5L_ICON",
     [](QPainter& p) {
         // Both 5.25-inch entries use the same sleeve colour and differ only in their density text
         // and hole flag.
         DrawFiveInchDisk(p, {kFiveInchSleeve, "DD", true});
     }},  // 360 k
    {"DISK3L_ICON",
     [](QPainter& p) {
         DrawThreeInchDisk(p, {kDoubleDensityBody, "DD", false});
     }},  // 720 k
    {"DISK5H_ICON",
     [](QPainter& p) {
         DrawFiveInchDisk(p, {kFiveInchSleeve, "HD", false});
     }},  // 1.2 meg
    {"DISK3H_ICON",
     [](QPainter& p) {
         DrawThreeInchDisk(p, {kHighDensityBody, "HD", true});
     }},  // 1.44 meg
    {"DISK3E_ICON",
     [](QPainter& p) {
         DrawThreeInchDisk(p, {kExtraDensityBody, "ED", true});
     }},                                // 2.88 meg
    {"UNK_ICON", DrawUnknownDisk},      // a disk of unknown density
    {"DRV5_ICON", DrawFiveInchDrive},   // 5.25-inch drive
    {"DRV3_ICON", DrawThreeInchDrive},  // 3.5-inch drive
    {"ARROW_ICON", DrawArrow},          // from the disk to the drive
};

// An unknown name gives null. If a name appeared twice, its first entry would win.
Drawing Find(std::string_view name) {
    for (const NamedIcon& icon : kIcons) {
        if (icon.name == name) return icon.draw;
    }
    return nullptr;
}

}  // namespace

bool IsKnownIcon(std::string_view name) {
    return Find(name) != nullptr;
}

bool PaintIcon(std::string_view name, QPainter& painter) {
    const Drawing draw = Find(name);
    if (draw) draw(painter);
    return draw != nullptr;
}

QPixmap IconPixmap(std::string_view name, int size, qreal devicePixelRatio) {
    // An unknown name, or a size of zero or less, yields a null QPixmap rather than a transparent
    // one.
    if (!IsKnownIcon(name) || size <= 0) return {};
    // Example: size 32 at ratio 1.5 gives 48 device pixels, and the scale below is 48 / 32 = 1.5
    // along each axis.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixels / double(kIconSize), pixels / double(kIconSize));
    PaintIcon(name, painter);
    painter.end();
    // Setting the ratio after painting makes the 48-pixel pixmap report 32 device-independent
    // pixels, so it is drawn at its logical size.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon IconOf(std::string_view name) {
    QIcon icon;
    // Every size is rendered at ratio 1. For an unknown name, every pixmap here is null.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(IconPixmap(name, size, 1.0));
    return icon;
}

}  // namespace duvo::gui
