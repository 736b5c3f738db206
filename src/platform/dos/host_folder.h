#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/unique_fd.h"
#include "platform/dos/api/dos_error.h"
#include "platform/dos/fat/directory_name.h"

namespace duvo::dos {

// One thing in a host directory that DOS can see: a regular file or a directory under an 8.3 name.
// For a link, the thing it leads to (always inside the drive's folder).
struct HostEntry {
    fat::DirectoryName name{};  // as DOS sees it
    base::UniqueFd parent;      // the directory the thing itself lies in
    std::string hostName;       // its name there, as the host spells it
    struct stat status {};
};

// A fixed disk's host folder, walked the way that keeps DOS inside it: one name at a time from the
// folder itself, never following a link blindly. A link is followed only when where it leads lies
// inside the folder, and then the walk starts again from the folder along the link's resolved path
// without following anything, so a link swapped in meanwhile stops the walk. Names that are not 8.3
// names, devices, sockets and pipes, and links that lead outside or nowhere are not seen.
class HostFolder {
  public:
    explicit HostFolder(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // The folder itself; kDosPathNotFound when it is gone.
    DosError OpenRoot(base::UniqueFd& out) const;
    // The directory a path names; kDosPathNotFound when any level is missing or no directory.
    DosError OpenDirectory(fat::DirectoryPath path, base::UniqueFd& out) const;
    // What stands for a name in an open directory; kDosFileNotFound when nothing does.
    DosError Lookup(int directory, const fat::DirectoryName& name, HostEntry& out) const;
    // Everything in an open directory that DOS can see, one entry per DOS name.
    std::vector<HostEntry> List(int directory) const;

  private:
    struct Candidate {
        fat::DirectoryName name{};
        std::string hostName;
    };

    std::vector<Candidate> Candidates(int directory, const fat::DirectoryName* only) const;
    bool Resolve(int directory, const Candidate& candidate, HostEntry& out) const;
    bool FollowLink(int directory, const std::string& hostName, HostEntry& out) const;

    std::filesystem::path root_;
};

// The DOS error for a failed host call, by errno.
DosError DosErrorFromErrno(int error);

}  // namespace duvo::dos
