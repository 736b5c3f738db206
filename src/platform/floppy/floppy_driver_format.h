#pragma once

#include "platform/floppy/driver_track_format.h"

namespace duvo::floppy {

// Formats one track through the floppy driver's own format requests, first telling it the disk's
// geometry where it holds another. 0, or the errno of the request that failed.
int FormatTrackByDriver(int fd, const DriverTrackFormat& format);

}  // namespace duvo::floppy
