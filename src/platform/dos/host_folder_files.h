#pragma once

#include <filesystem>

#include "platform/dos/drive_files.h"
#include "platform/dos/host_folder.h"

namespace duvo::dos {

// The file services of a fixed disk kept in a host folder. The folder has no volume label; new
// files and directories take their DOS names in upper case; the free space is the host's, in
// 512-byte sectors.
class HostFolderFiles : public DriveFiles {
  public:
    explicit HostFolderFiles(std::filesystem::path root) : folder_(std::move(root)) {}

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
    // The directory that holds a path's last name, and what stands for that name there. The
    // directory is opened even when the name is missing (kDosFileNotFound).
    DosError Find(fat::DirectoryPath path, base::UniqueFd& directory, HostEntry& entry) const;
    std::uint8_t AttributesOf(const HostEntry& entry) const;

    HostFolder folder_;
};

}  // namespace duvo::dos
