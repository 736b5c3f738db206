#include "disk_formats/hfs_date.h"

#include <algorithm>

#include "platform/base/byte_order.h"

namespace duvo::disk_formats {

namespace {
constexpr std::uint32_t kSecondsPerDay = 86400;
constexpr std::uint32_t kCycleSeconds = 1461 * kSecondsPerDay;  // four years, the first a leap year
constexpr int kEpochYear = 1904;
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

// Seconds from the start of a cycle to the start of its second, third and fourth year.
constexpr std::array<std::uint32_t, 3> kYearStartsInCycle = {366 * kSecondsPerDay, 731 * kSecondsPerDay,
                                                             1096 * kSecondsPerDay};

// The days of the year on which January ... November end: in a cycle's first year, a leap year, and in
// the other three.
constexpr std::array<std::uint32_t, 11> kMonthEndsLeap = {
    31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335,
};
constexpr std::array<std::uint32_t, 11> kMonthEndsCommon = {
    31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334,
};
}  // namespace

HfsCalendarDate HfsDateToCalendar(const HfsDiskDate& onDisk) {
    std::uint32_t t = base::LoadBe32(onDisk, 0);
    const int cycleStartYear = kEpochYear + 4 * static_cast<int>(t / kCycleSeconds);
    t %= kCycleSeconds;

    // Midnight of 1 January belongs to the new year.
    const auto yearsBegun = std::upper_bound(kYearStartsInCycle.begin(), kYearStartsInCycle.end(), t);
    const int yearInCycle = static_cast<int>(yearsBegun - kYearStartsInCycle.begin());
    if (yearInCycle > 0) t -= kYearStartsInCycle[yearInCycle - 1];

    const std::uint32_t dayOfYear = t / kSecondsPerDay + 1;
    const std::uint32_t secondOfDay = t % kSecondsPerDay;

    const auto& monthEnds = yearInCycle == 0 ? kMonthEndsLeap : kMonthEndsCommon;
    const auto endsBefore = std::lower_bound(monthEnds.begin(), monthEnds.end(), dayOfYear);
    const int monthsBefore = static_cast<int>(endsBefore - monthEnds.begin());
    const std::uint32_t day = monthsBefore == 0 ? dayOfYear : dayOfYear - monthEnds[monthsBefore - 1];

    return {(cycleStartYear + yearInCycle) % 100, monthsBefore + 1, static_cast<int>(day),
            static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay % 3600 / 60)};
}

HfsDiskDate HfsDateNow(const LocalClock& clock) {
    HfsDiskDate date{};
    base::StoreBe(date, 0, date.size(), static_cast<std::uint32_t>(clock() + kSeconds1904To1970));
    return date;
}

HfsDiskDate HfsDiskDateAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    HfsDiskDate date{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), date.size(), date.begin());
    return date;
}

}  // namespace duvo::disk_formats
