#include "platform/kernel/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace duvo::kernel {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kRandomPartLength = 6;

AtomicWriteResult Failed(int error) {
    return {error != 0 ? std::strerror(error) : "the file could not be written"};
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The directory entry itself must reach the disk, or the rename may be lost in a crash.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool IsLink(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

bool IsSaveTemporaryName(const std::string& name) {
    const std::size_t mark = std::strlen(kSaveTemporaryMark);
    return name.size() > mark + kRandomPartLength &&
           name.compare(name.size() - kRandomPartLength - mark, mark, kSaveTemporaryMark) == 0;
}

// A temporary nobody holds and that is ours is taken away; one a save is writing is locked by it.
void RemoveIfStale(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(file.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        ::unlink(file.c_str());
    }
    ::close(fd);
}

}  // namespace

std::filesystem::path SaveTargetOf(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < kMaxLinkHops && IsLink(target); ++hop) {
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

AtomicWriteResult WriteFileAtomically(const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = SaveTargetOf(path);
    if (IsLink(target)) return Failed(ELOOP);

    // Keep the permissions of the file being replaced; a new file gets the usual 0666 less umask.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISREG(old.st_mode) && old.st_nlink > 1) {
        return {"it has " + std::to_string(old.st_nlink - 1) +
                " other name(s) (hard links), and saving it all at once would part it from them"};
    }

    std::string temp = target.string() + kSaveTemporaryMark + std::string(kRandomPartLength, 'X');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Failed(errno);
    // Held until the temporary is renamed or removed: a start-up tidying the folder leaves it alone.
    ::flock(fd, LOCK_EX);
    if (replacing) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    errno = 0;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) ::unlink(temp.c_str());
    ::close(fd);
    if (!ok) return Failed(error);
    SyncDirectory(target.parent_path());
    return {};
}

void RemoveStaleSaveTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        if (IsSaveTemporaryName(entry->path().filename().string())) RemoveIfStale(entry->path());
    }
}

}  // namespace duvo::kernel
