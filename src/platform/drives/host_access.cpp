/*
 * Asks the host whether a disk file may be replaced in place and whether a name is already in use.
 */
#include "platform/drives/host_access.h"

#include <unistd.h>

#include <system_error>

namespace duvo::drives {

bool HostLetsUsWrite(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent, so the current folder is tested.
    if (folder.empty()) folder = ".";
    return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool NameIsTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace duvo::drives
