#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/api/dos_timestamp.h"
#include "platform/dos/fat/directory_name.h"
#include "platform/dos/fat/fat_volume.h"

namespace duvo::dos {

// What find first/next reports of one entry.
struct FoundEntry {
    fat::DirectoryName name{};
    std::uint8_t attributes = 0;
    DosTimestamp written;
    std::uint32_t size = 0;
};

// A host folder is listed whole when the search starts; the rest of the list is handed out by
// find next.
struct HostListing {
    std::vector<FoundEntry> entries;
    std::size_t next = 0;
};

// Where a search stands, in the form its kind of drive keeps it.
using SearchPosition = std::variant<std::monostate, fat::FindState, HostListing>;

// A file open through a handle.
class DriveFile {
  public:
    virtual ~DriveFile() = default;

    // As fat::FatFile: reads stop at the end, a write of nothing sets the size to the position.
    virtual DosError Read(std::span<std::uint8_t> out, std::uint32_t& done) = 0;
    virtual DosError Write(std::span<const std::uint8_t> in, std::uint32_t& done) = 0;
    virtual void Seek(std::uint32_t position) = 0;
    virtual std::uint32_t position() const = 0;
    virtual std::uint32_t size() const = 0;
    virtual DosError GetTimestamp(DosTimestamp& stamp) = 0;
    virtual DosError SetTimestamp(DosTimestamp stamp) = 0;
    virtual DosError Close() = 0;
};

// The file services of one drive, on paths from its root (already checked as 8.3 names). The
// errors are DOS's, as fat::FatVolume states them.
class DriveFiles {
  public:
    virtual ~DriveFiles() = default;

    virtual DosError FindFirst(fat::DirectoryPath directory, const fat::DirectoryName& pattern,
                               std::uint8_t attributeMask, SearchPosition& position, FoundEntry& found) = 0;
    virtual DosError FindNext(SearchPosition& position, FoundEntry& found) = 0;
    virtual DosError CheckDirectory(fat::DirectoryPath path) = 0;
    virtual DosError Open(fat::DirectoryPath path, fat::OpenAccess access,
                          std::unique_ptr<DriveFile>& file) = 0;
    virtual DosError Create(fat::DirectoryPath path, std::uint8_t attributes,
                            std::unique_ptr<DriveFile>& file) = 0;
    virtual DosError Delete(fat::DirectoryPath path) = 0;
    virtual DosError GetAttributes(fat::DirectoryPath path, std::uint8_t& attributes) = 0;
    virtual DosError SetAttributes(fat::DirectoryPath path, std::uint8_t attributes) = 0;
    virtual DosError MakeDirectory(fat::DirectoryPath path) = 0;
    virtual DosError RemoveDirectory(fat::DirectoryPath path) = 0;
    // In clusters as wide as the drive likes; callers fit them to the fields they fill.
    virtual DosError GetFreeSpace(fat::FreeSpace& space) = 0;
};

}  // namespace duvo::dos
