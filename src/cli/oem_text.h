#pragma once

#include <string>
#include <string_view>

namespace duvo::cli {

// Bytes shown in the OEM font, as UTF-8 for the terminal: each byte is its code page 437 character,
// tab, line feed and carriage return keep their meaning, and the other control bytes show the PC's
// pictures for them.
std::string OemToUtf8(std::string_view bytes);

}  // namespace duvo::cli
