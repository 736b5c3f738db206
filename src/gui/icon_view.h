#pragma once

#include <QWidget>
#include <string>
#include <string_view>

namespace duvo::gui {

// An icon control: draws the named icon at its size, sharp at the pixel ratio of the screen it is on.
class IconView final : public QWidget {
    Q_OBJECT

  public:
    explicit IconView(QWidget* parent);

    void SetIconName(std::string_view name);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string name_;
};

}  // namespace duvo::gui
