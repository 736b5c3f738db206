#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/api/dos_timestamp.h"
#include "platform/dos/fat/boot_parameters.h"
#include "platform/dos/fat/directory_entry.h"
#include "platform/dos/fat/directory_name.h"
#include "platform/dos/fat/fat_file.h"
#include "platform/dos/fat/sector_device.h"

namespace duvo::dos::fat {

class VolumeState;

// Where a find first/next search stands: small enough for the reserved bytes of a DTA.
struct FindState {
    DirectoryName pattern{};
    std::uint8_t attributeMask = 0;
    std::uint16_t directoryCluster = 0;  // 0: the root directory
    std::uint32_t nextEntry = 0;
};

// Function 36h's four numbers.
struct FreeSpace {
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t freeClusters = 0;
    std::uint32_t bytesPerSector = 0;
    std::uint32_t totalClusters = 0;
};

// The boot sector's serial number, label and file-system type (6900h, 6901h).
struct MediaId {
    std::uint32_t serialNumber = 0;
    std::array<char, 11> label{};
    std::array<char, 8> fileSystemType{};
};

enum class OpenAccess { kRead, kWrite, kReadWrite };  // the low bits of 3Dh's AL: 0, 1, 2

// Gives "now" for the stamps of files written and directories made.
using DosClock = std::function<DosTimestamp()>;

// A FAT12 volume on a sector device. Paths are from the root, one directory-form name a level.
// Errors are DOS's: kDosPathNotFound for a directory on the way that is missing (or a file),
// kDosFileNotFound for a missing last name, kDosAccessDenied for what DOS refuses (read-only files,
// directories opened as files, a full root directory or disk when making an entry),
// kDosGeneralFailure for a FAT or directory that contradicts itself, and the device's own errors.
class FatVolume {
  public:
    FatVolume();
    ~FatVolume();
    FatVolume(const FatVolume&) = delete;
    FatVolume& operator=(const FatVolume&) = delete;

    // Reads and checks the boot sector and the FAT (the first copy that reads). Mounting again,
    // after a reset or a change of disk, forgets the old volume; files opened on it stop working.
    DosError Mount(SectorDevice& device);
    bool mounted() const;
    const BootParameters& parameters() const;

    // The default clock is the local time of the host.
    void SetClock(DosClock clock);

    // Find first/next over one directory. The attribute mask works as DOS's: hidden, system and
    // directory entries only when the mask has their bits; the volume label (root only) when it has
    // 08h, and nothing else when it is 08h alone. Pieces of long names are never found. Past the
    // last match, and when nothing matches at all: kDosNoMoreFiles.
    DosError FindFirst(DirectoryPath directory, const DirectoryName& pattern, std::uint8_t attributeMask,
                       FindState& state, DirectoryEntry& found);
    DosError FindNext(FindState& state, DirectoryEntry& found);

    // kDosOk when the path names a directory (3Bh checks this), else kDosPathNotFound.
    DosError CheckDirectory(DirectoryPath path);

    DosError Open(DirectoryPath path, OpenAccess access, FatFile& file);
    // Makes the file, or empties the one there is (keeping its place, taking the new attributes).
    // With the volume-label attribute it makes or replaces the root directory's label instead, in
    // upper case, and the file it gives has nothing to read or write.
    DosError Create(DirectoryPath path, std::uint8_t attributes, FatFile& file);
    DosError Delete(DirectoryPath path);
    // Files may move to another directory; directories are renamed only in their own.
    DosError Rename(DirectoryPath from, DirectoryPath to);

    DosError GetAttributes(DirectoryPath path, std::uint8_t& attributes);
    // Only the changeable bits; a directory keeps its directory bit.
    DosError SetAttributes(DirectoryPath path, std::uint8_t attributes);

    DosError MakeDirectory(DirectoryPath path);
    // Only an empty directory; the caller refuses current directories (kDosRemoveCurrentDirectory).
    DosError RemoveDirectory(DirectoryPath path);

    DosError GetFreeSpace(FreeSpace& space);
    // Without the extended boot record there is no media ID: kDosAccessDenied.
    DosError GetMediaId(MediaId& id);
    DosError SetMediaId(const MediaId& id);

    // Writes whatever FAT sectors are still waiting to every FAT copy.
    DosError Flush();

  private:
    std::unique_ptr<VolumeState> state_;
};

}  // namespace duvo::dos::fat
