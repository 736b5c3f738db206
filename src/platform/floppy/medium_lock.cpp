#include "platform/floppy/medium_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/floppy/lock_release_on_signal.h"
#include "platform/kernel/atomic_file.h"

namespace duvo::floppy {

namespace {

// The lock file the descriptor holds is still the one at that name (not one a releasing holder
// has just taken away).
bool StillThere(int fd, const std::filesystem::path& lockFile) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(lockFile.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

MediumLock::MediumLock(MediumLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), lockFile_(std::move(other.lockFile_)) {}

MediumLock& MediumLock::operator=(MediumLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        lockFile_ = std::move(other.lockFile_);
    }
    return *this;
}

std::filesystem::path MediumLock::LockFileFor(const std::filesystem::path& mediumFile) {
    return kernel::SaveTargetOf(mediumFile).string() + ".lock";
}

void MediumLock::RemoveStale(const std::filesystem::path& mediumFile) {
    if (mediumFile.empty()) return;
    const std::filesystem::path lockFile = LockFileFor(mediumFile);
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    // Whoever opens it meanwhile finds it gone once it holds it, and makes a new one.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillThere(fd, lockFile)) ::unlink(lockFile.c_str());
    ::close(fd);
}

MediumLock::Result MediumLock::Acquire(const std::filesystem::path& mediumFile) {
    Release();
    if (mediumFile.empty()) return Result::kCannotLock;
    const std::filesystem::path lockFile = LockFileFor(mediumFile);
    // A holder that lets go takes its file away; a lock won on a file already gone is tried again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return HeldElsewhere(mediumFile) ? Result::kHeldElsewhere : Result::kCannotLock;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Result::kHeldElsewhere : Result::kCannotLock;
        }
        if (StillThere(fd, lockFile)) {
            fd_ = fd;
            lockFile_ = lockFile;
            RememberHeldLockFile(lockFile_);
            return Result::kLocked;
        }
        ::close(fd);
    }
    return Result::kHeldElsewhere;
}

void MediumLock::Release() {
    if (fd_ < 0) return;
    ForgetHeldLockFile(lockFile_);
    ::unlink(lockFile_.c_str());
    ::close(fd_);
    fd_ = -1;
    lockFile_.clear();
}

bool MediumLock::HeldElsewhere(const std::filesystem::path& mediumFile) {
    if (mediumFile.empty()) return false;
    const int fd = ::open(LockFileFor(mediumFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace duvo::floppy
