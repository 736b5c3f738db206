#pragma once

#include <cstdint>
#include <string_view>

#include "app/program.h"
#include "format/format_request.h"
#include "platform/user/dialog.h"

namespace duvo::format {

// The user's choices as the main dialog shows them when "Do Format" is pressed: the current drive,
// the type at the list position with its cylinder count, the check marks, the label (11 characters),
// the serial text (8) and its value, and the first letter of the system drive's entry.
FormatRequest CaptureFormatRequest(const app::Program& program, const user::Dialog& mainDialog);

// The serial text read as an unsigned hexadecimal number: reading stops at the first character that
// is no hexadecimal digit, and an empty text gives 0.
std::uint32_t ReadSerialNumber(std::string_view text);

}  // namespace duvo::format
