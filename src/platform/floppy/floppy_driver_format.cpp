/*
 * Formats one track through the floppy driver's ioctl requests. It reads the geometry the driver
 * holds and sets the new one only if any field differs, or if the read fails. It then wraps the
 * track between a begin request and an end request.
 */
#include "platform/floppy/floppy_driver_format.h"

#include <sys/ioctl.h>

#include <cerrno>

namespace duvo::floppy {

namespace {

bool SameGeometry(const floppy_struct& a, const floppy_struct& b) {
    return a.size == b.size && a.sect == b.sect && a.head == b.head && a.track == b.track &&
           a.stretch == b.stretch && a.gap == b.gap && a.rate == b.rate && a.fmt_gap == b.fmt_gap;
}

int Ask(int fd, unsigned long request, const void* argument) {
    return ::ioctl(fd, request, argument) == 0 ? 0 : errno;
}

}  // namespace

int FormatTrackByDriver(int fd, const DriverTrackFormat& format) {
    // Telling the driver a geometry makes it forget what it read: only when it changes.
    floppy_struct held{};
    if (::ioctl(fd, FDGETPRM, &held) != 0 || !SameGeometry(held, format.geometry)) {
        if (const int error = Ask(fd, FDSETPRM, &format.geometry)) return error;
    }
    if (const int error = Ask(fd, FDFMTBEG, nullptr)) return error;
    const int formatted = Ask(fd, FDFMTTRK, &format.track);
    const int ended = Ask(fd, FDFMTEND, nullptr);
    // FDFMTEND is sent even when the track failed, so a begun format is always ended. The track's
    // errno wins over the end's.
    return formatted != 0 ? formatted : ended;
}

}  // namespace duvo::floppy
