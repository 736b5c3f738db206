#include "platform/drives/host_access.h"

#include <unistd.h>

namespace duvo::drives {

bool HostLetsUsWrite(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace duvo::drives
