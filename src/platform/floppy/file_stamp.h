#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace duvo::floppy {

// What tells a medium file apart from a later version of it: saving replaces the file, so a save by
// another program changes at least its identity or its modification time.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when the file cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

}  // namespace duvo::floppy
