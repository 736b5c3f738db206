#pragma once

#include <QObject>

namespace duvo::gui {

// The Esc poll of a running operation. The operation holds the one thread, so nothing the user does
// is dispatched meanwhile; a poll reads the input waiting now, notes whether Esc was pressed, and
// drops everything else, so that a click cannot start a second operation inside the first. Windows
// are still painted.
class EscapeWatch final : public QObject {
  public:
    // True when Esc was pressed since the last poll.
    bool Poll();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace duvo::gui
