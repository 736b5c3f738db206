/*
 * Writes a 32-bit count in decimal with commas between groups of three digits.
 */
#include "recognition/format_thousands.h"

#include <cstdio>

namespace duvo::recognition {

std::string FormatThousands(std::uint32_t count) {
    const unsigned long units = count % 1000;
    const unsigned long thousands = count / 1000 % 1000;
    const unsigned long millions = count / 1000000;
    char text[16];
    if (count < 1000) {
        std::snprintf(text, sizeof text, "%lu", units);
    } else if (count < 1000000) {
        std::snprintf(text, sizeof text, "%lu,%.3lu", thousands, units);
    } else {
        // %.3lu pads the inner groups to three digits: 1457664 splits into 1, 457 and 664.
        std::snprintf(text, sizeof text, "%lu,%.3lu,%.3lu", millions, thousands, units);
    }
    return text;
}

}  // namespace duvo::recognition
