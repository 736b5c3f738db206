#pragma once

#include <string_view>

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::app {

// The StatusBox: the modeless progress box that formatting and copying show (STATUS, DO_GO), hidden
// between operations.
extern const user::DialogTemplate kStatusBoxTemplate;

namespace status_box {
inline constexpr int kTypeName = 122;
inline constexpr int kStep = 110;
inline constexpr int kDetail = 127;
inline constexpr int kPercent = 137;
inline constexpr int kBar = 145;
inline constexpr int kMediaErrors = 128;
inline constexpr int kHint = 148;
}  // namespace status_box

bool DO_GO(Program& program, user::Dialog& box, const user::Message& message);

// Sets one line of the box and shows it at once.
void SetStatusLine(user::Dialog& box, int id, std::string_view text);
// The bar at `percent` of its full width (0 .. 100), at least one unit wide so that its start shows.
void ShowStatusBar(user::Dialog& box, int percent);

}  // namespace duvo::app
