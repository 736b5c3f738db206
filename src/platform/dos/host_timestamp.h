#pragma once

#include <ctime>

#include "platform/dos/api/dos_timestamp.h"

namespace duvo::dos {

// A host time as DOS stamps it, in local time; times before 1980 read as 1980-01-01 00:00 and
// times after 2107 as the last second DOS can say.
DosTimestamp DosTimestampFromHost(std::time_t time);

// The host time a DOS stamp stands for, in local time. Fields out of their range roll over as
// the host calendar rolls them.
std::time_t HostTimeFromDos(DosTimestamp stamp);

}  // namespace duvo::dos
