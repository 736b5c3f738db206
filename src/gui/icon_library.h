#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <string_view>

namespace duvo::gui {

// The icon resources the templates name ("DISK3H_ICON", "DUV4_ICON" ...), as our own drawings.

inline constexpr int kIconSize = 32;  // in device-independent pixels, as the icons were made

bool IsKnownIcon(std::string_view name);
// Paints the icon into the square (0, 0)-(kIconSize, kIconSize) of the painter; false for a name we
// have no drawing of.
bool PaintIcon(std::string_view name, QPainter& painter);
// The icon at a size in device-independent pixels, sharp on a screen of that pixel ratio; a null
// pixmap for a name we have no drawing of.
QPixmap IconPixmap(std::string_view name, int size, qreal devicePixelRatio);
// The icon in the sizes a window manager asks for.
QIcon IconOf(std::string_view name);

}  // namespace duvo::gui
