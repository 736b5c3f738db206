#pragma once

#include <memory>

#include "platform/dos/drive_files.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/floppy_disk.h"

namespace duvo::dos {

// The file services of a floppy drive: the FAT volume on the disk in it. The volume is mounted at
// the first access and again after a change of disk or a reset. Each service leaves the disk as the
// file system sees it: the sectors the cache holds back are committed before the service returns,
// so taking the disk out between two services never loses a write. While the drive is locked for
// raw work, here or by another process, the services refuse with kDosAccessDenied.
class FloppyFiles : public DriveFiles {
  public:
    explicit FloppyFiles(std::unique_ptr<FloppyDisk> disk) : disk_(std::move(disk)) {}

    FloppyDisk& disk() { return *disk_; }
    fat::FatVolume& volume() { return volume_; }

    void SetLocked(bool locked) { locked_ = locked; }
    // Commits and forgets the cached sectors and the volume: the next access reads the boot sector
    // again, and files still open on the old mount answer kDosInvalidDiskChange.
    DosError Reset();

    // Runs one service on the mounted volume: refuses while locked, mounts when needed, and commits
    // whatever the service left waiting.
    template <typename Service>
    DosError Serve(Service service) {
        if (DosError error = Ready(); error != kDosOk) return error;
        return Finish(service());
    }

    DosError FindFirst(fat::DirectoryPath directory, const fat::DirectoryName& pattern,
                       std::uint8_t attributeMask, SearchPosition& position, FoundEntry& found) override;
    DosError FindNext(SearchPosition& position, FoundEntry& found) override;
    DosError CheckDirectory(fat::DirectoryPath path) override;
    DosError Open(fat::DirectoryPath path, fat::OpenAccess access, std::unique_ptr<DriveFile>& file) override;
    DosError Create(fat::DirectoryPath path, std::uint8_t attributes,
                    std::unique_ptr<DriveFile>& file) override;
    DosError Delete(fat::DirectoryPath path) override;
    DosError GetAttributes(fat::DirectoryPath path, std::uint8_t& attributes) override;
    DosError SetAttributes(fat::DirectoryPath path, std::uint8_t attributes) override;
    DosError MakeDirectory(fat::DirectoryPath path) override;
    DosError RemoveDirectory(fat::DirectoryPath path) override;
    DosError GetFreeSpace(fat::FreeSpace& space) override;

  private:
    DosError Ready();
    DosError Finish(DosError result);

    std::unique_ptr<FloppyDisk> disk_;
    fat::FatVolume volume_;
    bool locked_ = false;
    bool stale_ = true;  // mount before the next access
};

}  // namespace duvo::dos
