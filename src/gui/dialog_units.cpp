/*
 * Converts dialog units to pixels from two measurements of the dialog font, taken once in the
 * constructor. One is its average character width over both alphabets; the other is its line
 * height.
 */
#include "gui/dialog_units.h"

#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace duvo::gui {

namespace {
// The average width is measured over both alphabets, as the window system measured it.
constexpr const char* kAlphabets = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr double kAlphabetLength = 52.0;
}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    // A 52-letter advance of 364 px gives a base width of 7.0, so 4 horizontal units make 7
    // pixels.
    baseWidth_ = metrics.horizontalAdvance(QString::fromLatin1(kAlphabets)) / kAlphabetLength;
    baseHeight_ = metrics.height();
}

int DialogUnits::ToPixelsX(int x) const {
    return static_cast<int>(std::lround(x * baseWidth_ / 4.0));
}

int DialogUnits::ToPixelsY(int y) const {
    return static_cast<int>(std::lround(y * baseHeight_ / 8.0));
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    // The width comes from two rounded edges, not from rounding the width alone. With base width
    // 7, x=3 and width=3 give left lround(5.25)=5 and right lround(10.5)=11, so 6 px. A neighbour
    // at x=6 starts at exactly 11.
    return QRect(left, top, ToPixelsX(x + width) - left, ToPixelsY(y + height) - top);
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return QSize(ToPixelsX(width), ToPixelsY(height));
}

}  // namespace duvo::gui
