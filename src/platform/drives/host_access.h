#pragma once

#include <filesystem>

namespace duvo::drives {

// Whether the host lets us replace this file the way disks are saved (a new file beside it, renamed
// over it): the file must be writable, and so must its folder. A disk kept in a file we may not
// write is write-protected.
bool HostLetsUsWrite(const std::filesystem::path& file);

// Whether a name is in use on the host, by anything (a link that leads nowhere included): such a
// name is never written over by a new disk.
bool NameIsTaken(const std::filesystem::path& path);

}  // namespace duvo::drives
