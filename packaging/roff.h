#pragma once

#include <string>
#include <string_view>

namespace duvo::packaging {

// Text for a manual page: backslashes and minus signs escaped, and no line that roff would take for
// a request.
std::string RoffText(std::string_view text);

// Paragraphs apart by blank lines, each a .PP filled by roff.
std::string RoffParagraphs(std::string_view text);

// Lines kept as they are (a usage table), in no-fill mode.
std::string RoffVerbatim(std::string_view text);

}  // namespace duvo::packaging
