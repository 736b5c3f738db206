/*
 * Reads whole decimal integers and checks flag values against an inclusive range, giving back a
 * sentence instead of throwing.
 */
#include "cli/number_argument.h"

#include <charconv>

namespace duvo::cli {

bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so "12x" reads 12 but fails this end check; empty
    // text fails with an error.
    return error == std::errc() && end == text.data() + text.size();
}

std::string ReadRanged(const std::string& name, const std::string& text, int low, int high,
                       std::optional<int>& out) {
    int value = 0;
    // On any failure `out` is left as it was.
    if (!ReadNumber(text, value) || value < low || value > high) {
        return name + " takes a number from " + std::to_string(low) + " to " + std::to_string(high) + ".";
    }
    out = value;
    return {};
}

}  // namespace duvo::cli
