#pragma once

#include <cstdint>
#include <functional>

namespace duvo::disk_formats {

// Whole seconds since 1970-01-01 00:00:00 on the local wall clock: the time an HFS date records.
// Passed in wherever the present is needed, so tests can fix it.
using LocalClock = std::function<std::int64_t()>;

// The host's clock in its local time zone.
std::int64_t HostLocalClock();

}  // namespace duvo::disk_formats
