#pragma once

#include <cstdint>

namespace duvo::dos {

// A date and time in DOS's packed form. time: hour << 11 | minute << 5 | seconds / 2;
// date: (year - 1980) << 9 | month << 5 | day.
struct DosTimestamp {
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    friend bool operator==(const DosTimestamp&, const DosTimestamp&) = default;
};

constexpr DosTimestamp PackDosTimestamp(int year, int month, int day, int hour, int minute, int second) {
    return {static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2),
            static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day)};
}

}  // namespace duvo::dos
