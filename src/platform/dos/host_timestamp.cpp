/*
 * Converts between host `time_t` values and packed DOS date and time stamps in local time. Times
 * outside the years DOS can stamp are clamped to the nearest end.
 */
#include "platform/dos/host_timestamp.h"

namespace duvo::dos {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

}  // namespace

DosTimestamp DosTimestampFromHost(std::time_t time) {
    std::tm local{};
    // If the host cannot break the time down, the earliest stamp is returned.
    if (::localtime_r(&time, &local) == nullptr) return PackDosTimestamp(kFirstYear, 1, 1, 0, 0, 0);
    const int year = local.tm_year + 1900;
    if (year < kFirstYear) return PackDosTimestamp(kFirstYear, 1, 1, 0, 0, 0);
    if (year > kLastYear) return PackDosTimestamp(kLastYear, 12, 31, 23, 59, 58);
    return PackDosTimestamp(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::time_t HostTimeFromDos(DosTimestamp stamp) {
    std::tm local{};
    // The date packs the year since 1980 from bit 9 up, the month in bits 5 to 8 and the day in
    // bits 0 to 4.
    local.tm_year = (stamp.date >> 9) + kFirstYear - 1900;
    local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    local.tm_mday = stamp.date & 0x1F;
    local.tm_hour = stamp.time >> 11;
    local.tm_min = (stamp.time >> 5) & 0x3F;
    // The time keeps seconds halved: a field of 29 reads as 58 seconds.
    local.tm_sec = (stamp.time & 0x1F) * 2;
    // -1 lets `mktime` work out daylight saving itself.
    local.tm_isdst = -1;
    return ::mktime(&local);
}

}  // namespace duvo::dos
