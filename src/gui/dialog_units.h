#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace duvo::gui {

// Templates place controls in dialog units: a quarter of the dialog font's average character width
// across, an eighth of its height down. So a dialog keeps its shape in any font and at any scale.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    double baseWidth() const { return baseWidth_; }
    double baseHeight() const { return baseHeight_; }

    // Each edge is converted on its own, so that controls that touch in the template touch on screen.
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;
    int ToPixelsX(int x) const;
    int ToPixelsY(int y) const;

  private:
    double baseWidth_;
    double baseHeight_;
};

}  // namespace duvo::gui
