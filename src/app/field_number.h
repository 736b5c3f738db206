#pragma once

#include <string_view>

namespace duvo::app {

// A number field as the dialogs read it: an unsigned decimal, or 0 for any other text.
unsigned ReadFieldNumber(std::string_view text);

}  // namespace duvo::app
