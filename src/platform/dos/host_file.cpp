/*
 * Serves DOS handle reads and writes on a host descriptor with positioned I/O, so the handle's own
 * position_ is the only offset and Seek never touches the host. Read and Write retry interrupted
 * calls and move position_ by what was transferred. The first write through a handle sets the
 * archive bit. A stamp set through SetTimestamp is applied at once and again at Close when the
 * handle wrote, so the writes do not leave their own time behind.
 */
#include "platform/dos/host_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/host_attributes.h"
#include "platform/dos/host_folder.h"
#include "platform/dos/host_timestamp.h"

namespace duvo::dos {

namespace {

constexpr std::uint64_t kLargestSize = std::numeric_limits<std::uint32_t>::max();

}  // namespace

DosError HostFile::Read(std::span<std::uint8_t> out, std::uint32_t& done) {
    done = 0;
    if (!fd_.valid()) return kDosInvalidHandle;
    if (!readable_) return kDosAccessDenied;
    // Stops at end of file: a read past the end succeeds with done short of the request, possibly
    // 0.
    while (done < out.size()) {
        const ssize_t n =
            ::pread(fd_.get(), out.data() + done, out.size() - done, static_cast<off_t>(position_) + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kDosReadFault;
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    position_ += done;
    return kDosOk;
}

DosError HostFile::Write(std::span<const std::uint8_t> in, std::uint32_t& done) {
    done = 0;
    if (!fd_.valid()) return kDosInvalidHandle;
    if (!writable_) return kDosAccessDenied;
    MarkArchive();
    // A zero-byte write cuts the file at the position, or extends it to there, as DOS does.
    if (in.empty()) {
        return ::ftruncate(fd_.get(), static_cast<off_t>(position_)) == 0 ? kDosOk : kDosAccessDenied;
    }
    // room stops the write at 4 GiB - 1: at position FFFFFFF0h a 32-byte write gets 15 bytes of
    // room and reports done as 15.
    const std::size_t room =
        static_cast<std::size_t>(std::min<std::uint64_t>(in.size(), kLargestSize - position_));
    while (done < room) {
        const ssize_t n =
            ::pwrite(fd_.get(), in.data() + done, room - done, static_cast<off_t>(position_) + done);
        if (n < 0 && errno == EINTR) continue;
        // A full host disk ends the write short, without an error, as a full floppy does.
        if (n < 0 && errno == ENOSPC) break;
        // Any other failure, or a call that wrote nothing, still advances position_ past what
        // reached the file before returning the fault.
        if (n <= 0) {
            position_ += done;
            return kDosWriteFault;
        }
        done += static_cast<std::uint32_t>(n);
    }
    position_ += done;
    return kDosOk;
}

std::uint32_t HostFile::size() const {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) return 0;
    // A failed fstat reads as size 0; host files larger than 4 GiB - 1 report 4 GiB - 1.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(status.st_size), kLargestSize));
}

DosError HostFile::GetTimestamp(DosTimestamp& stamp) {
    struct stat status {};
    if (!fd_.valid()) return kDosInvalidHandle;
    if (::fstat(fd_.get(), &status) != 0) return DosErrorFromErrno(errno);
    stamp = DosTimestampFromHost(status.st_mtime);
    return kDosOk;
}

DosError HostFile::SetTimestamp(DosTimestamp stamp) {
    if (!fd_.valid()) return kDosInvalidHandle;
    stamp_ = stamp;
    stampFixed_ = true;
    return ApplyStamp();
}

DosError HostFile::ApplyStamp() const {
    // UTIME_OMIT leaves the access time alone; the write time gets the stamp in whole seconds.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {HostTimeFromDos(stamp_), 0}};
    return ::futimens(fd_.get(), times) == 0 ? kDosOk : DosErrorFromErrno(errno);
}

DosError HostFile::Close() {
    if (!fd_.valid()) return kDosInvalidHandle;
    // The stamp is reapplied only when the handle wrote, since those writes moved the host's write
    // time after SetTimestamp. The descriptor is closed whatever that returns.
    const DosError stamped = stampFixed_ && written_ ? ApplyStamp() : kDosOk;
    fd_.Reset();
    return stamped;
}

void HostFile::MarkArchive() {
    // written_ is set before the fstat, so the check runs once per handle even when fstat fails.
    // The attribute is rewritten only when the bit is missing, and a failure to write it is
    // ignored.
    if (written_) return;
    written_ = true;
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) return;
    const std::uint8_t attributes = ReadHostAttributes(fd_.get(), status);
    if ((attributes & kAttributeArchive) == 0)
        WriteHostAttributes(fd_.get(), status, attributes | kAttributeArchive);
}

}  // namespace duvo::dos
