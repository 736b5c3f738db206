/*
 * Widget that paints a named icon as a square the size of its smaller side, anchored at its
 * top-left corner.
 */
#include "gui/icon_view.h"

#include <QPainter>

#include "gui/icon_library.h"

namespace duvo::gui {

IconView::IconView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconView::SetIconName(std::string_view name) {
    // An unchanged name skips the repaint.
    if (name_ == name) return;
    name_ = name;
    update();
}

void IconView::paintEvent(QPaintEvent*) {
    const int size = std::min(width(), height());
    // The pixmap is rendered again on every paint, at the current ratio.
    const QPixmap pixmap = IconPixmap(name_, size, devicePixelRatioF());
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}

}  // namespace duvo::gui
