/*
 * Reads a file's device, inode, size and modification time with stat, the time folded into
 * nanoseconds.
 */
#include "platform/floppy/file_stamp.h"

#include <sys/stat.h>

namespace duvo::floppy {

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    struct stat info {};
    // Any stat failure, a missing file included, gives nothing.
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    constexpr std::int64_t kNsPerSecond = 1000000000;
    // A time of 3 s and 5 ns gives 3000000005.
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec};
}

}  // namespace duvo::floppy
