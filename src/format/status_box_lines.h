/*
 * Passes the StatusLines calls to a StatusBox dialog. The step and detail texts go to the box's
 * kStep and kDetail lines through app::SetStatusLine, and ShowPercent is defined out of line.
 */
#pragma once

#include <string_view>

#include "app/status_box.h"
#include "format/status_lines.h"
#include "platform/user/dialog.h"

namespace duvo::format {

// The volume writers' view of the StatusBox.
class StatusBoxLines final : public StatusLines {
  public:
    explicit StatusBoxLines(user::Dialog& box) : box_(box) {}

    void SetStep(std::string_view text) override { app::SetStatusLine(box_, app::status_box::kStep, text); }
    void SetDetail(std::string_view text) override {
        app::SetStatusLine(box_, app::status_box::kDetail, text);
    }
    void ShowPercent(int percent) override;

  private:
    // A reference, not owned: the dialog must outlive this object.
    user::Dialog& box_;
};

}  // namespace duvo::format
