#include "platform/floppy/host_device_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/floppy/host_device_refusal.h"

namespace duvo::floppy {

namespace {

OpenedHostDevice Refused(std::string why) {
    OpenedHostDevice opened;
    opened.refusal = std::move(why);
    return opened;
}

// A drive opens the ordinary way, so that its driver takes note of the disk in it; without a disk it
// still opens (O_NONBLOCK), and the BIOS says "not ready" later, as it should.
int OpenDevice(const std::filesystem::path& path, int access) {
    const int fd = ::open(path.c_str(), access | O_EXCL | O_CLOEXEC);
    if (fd >= 0 || (errno != ENOMEDIUM && errno != ENXIO && errno != EIO)) return fd;
    return ::open(path.c_str(), access | O_EXCL | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

OpenedHostDevice OpenHostDevice(const std::filesystem::path& path) {
    const HostDeviceFacts facts = GatherHostDeviceFacts(path);
    if (std::optional<std::string> refusal = HostDeviceRefusal(path, facts))
        return Refused(std::move(*refusal));
    return OpenExclusively(path, facts);
}

OpenedHostDevice OpenExclusively(const std::filesystem::path& path, const HostDeviceFacts& expected) {
    OpenedHostDevice opened;
    opened.floppyDriver = expected.floppyDriver;
    opened.number = expected.number;
    opened.fd.Reset(OpenDevice(path, O_RDWR));
    // A write-protected disk in a USB drive refuses to be opened for writing.
    if (!opened.fd.valid() && errno == EROFS) {
        opened.fd.Reset(OpenDevice(path, O_RDONLY));
        opened.writeProtected = true;
    }
    if (!opened.fd.valid()) {
        const int error = errno;
        if (error == EBUSY)
            return Refused(path.string() +
                           " is in use by another program (or mounted). Close it there and try again.");
        if (error == EACCES || error == EPERM) return Refused(NotAllowedMessage(path, expected.group));
        return Refused(path.string() + " cannot be opened: " + std::strerror(error) + ".");
    }
    struct stat status {};
    if (::fstat(opened.fd.get(), &status) != 0 || !S_ISBLK(status.st_mode) ||
        DeviceNumber{::major(status.st_rdev), ::minor(status.st_rdev)} != expected.number)
        return Refused(path.string() + " changed while it was being checked; nothing was written to it.");
    return opened;
}

}  // namespace duvo::floppy
