#pragma once

#include <filesystem>

namespace duvo::drives {

// Whether the host lets us replace this file the way disks are saved (a new file beside it, renamed
// over it): the file must be writable, and so must its folder. A disk kept in a file we may not
// write is write-protected.
bool HostLetsUsWrite(const std::filesystem::path& file);

}  // namespace duvo::drives
