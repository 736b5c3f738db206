#pragma once

#include <array>

namespace duvo::disk_formats {

// How the month of a calendar date is shown, indexed by month 1..12 less one.
inline constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// The abbreviation of month 1..12; an empty text for any other number.
constexpr const char* MonthAbbreviation(int month) {
    return month >= 1 && month <= 12 ? kMonthAbbreviations[month - 1] : "";
}

}  // namespace duvo::disk_formats
