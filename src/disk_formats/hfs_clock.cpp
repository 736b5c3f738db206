#include "disk_formats/hfs_clock.h"

#include <chrono>
#include <ctime>

namespace duvo::disk_formats {

std::int64_t HostLocalClock() {
    const std::time_t now = std::time(nullptr);
    // The program runs on one thread, so the shared result of localtime is safe here.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return static_cast<std::int64_t>(now);
    namespace chrono = std::chrono;
    const chrono::sys_days date{chrono::year{local->tm_year + 1900} /
                                chrono::month{static_cast<unsigned>(local->tm_mon + 1)} /
                                chrono::day{static_cast<unsigned>(local->tm_mday)}};
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * 86400 + local->tm_hour * 3600 +
           local->tm_min * 60 + local->tm_sec;
}

}  // namespace duvo::disk_formats
