#include "platform/floppy/floppy_driver_kind.h"

#include <linux/fd.h>
#include <sys/ioctl.h>

#include <cstring>
#include <string_view>

namespace duvo::floppy {

// The driver names a drive by its native format, "H1440", "h1200", "D720", "d360", "E2880": the number
// is the kind.
std::optional<DriveKind> FloppyDriverKind(int fd) {
    floppy_drive_name name{};
    if (::ioctl(fd, FDGETDRVTYP, name) != 0) return std::nullopt;
    const std::string_view text(name, strnlen(name, sizeof name));
    const std::size_t digits = text.find_first_of("0123456789");
    DriveKind kind;
    if (digits == std::string_view::npos || !ParseDriveKind(text.substr(digits), kind)) return std::nullopt;
    return kind;
}

}  // namespace duvo::floppy
