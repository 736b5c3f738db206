#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "disk_formats/hfs_clock.h"

namespace duvo::disk_formats {

// An HFS date as it lies on the disk: seconds since 1904-01-01 00:00:00 local time, big-endian.
using HfsDiskDate = std::array<std::uint8_t, 4>;

// The parts of a date that the information texts and the browsers show; seconds are dropped.
struct HfsCalendarDate {
    int year;    // two digits, 0..99
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    friend bool operator==(const HfsCalendarDate&, const HfsCalendarDate&) = default;
};

// Every four-year cycle from 1904 to 2099 starts with a leap year, which covers every date that
// 32 bits of seconds reach (up to 2040-02-06).
HfsCalendarDate HfsDateToCalendar(const HfsDiskDate& onDisk);

// The present as an HFS date: the clock's local seconds moved to the 1904 epoch, modulo 2^32.
HfsDiskDate HfsDateNow(const LocalClock& clock);

// The four date bytes at offset; the caller keeps them within the bytes.
HfsDiskDate HfsDiskDateAt(std::span<const std::uint8_t> bytes, std::size_t offset);

}  // namespace duvo::disk_formats
