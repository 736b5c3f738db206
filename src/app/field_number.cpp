/*
 * Reads a dialog's number field and gives 0 unless from_chars parses the whole text. So "12x", "
 * 7", "-5", an empty field or a value too large for unsigned all read as 0.
 */
#include "app/field_number.h"

#include <charconv>

namespace duvo::app {

unsigned ReadFieldNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace duvo::app
