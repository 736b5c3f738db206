/*
 * Serves the file services of a fixed drive backed by a host folder. Find splits each DOS path
 * into the directory above and the last name and looks both up through HostFolder; the service
 * then acts on the entry's parent descriptor and host name. Attributes come from each entry's
 * DOSATTRIB text and permissions, and read-only is enforced here before opening for writing,
 * truncating and deleting. A search collects every matching entry at FindFirst into a HostListing
 * kept in the caller's search position, so FindNext only steps through that snapshot.
 */
#include "platform/dos/host_folder_files.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/host_attributes.h"
#include "platform/dos/host_file.h"
#include "platform/dos/host_timestamp.h"

namespace duvo::dos {

namespace {

// O_NOFOLLOW keeps the open from going through a name that became a link after lookup.
constexpr int kFileFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// Free space is reported in 512-byte sectors, with clusters of at most 64 of them.
constexpr std::uint32_t kHostSectorBytes = 512;
constexpr std::uint32_t kMostSectorsPerCluster = 64;
// Of the bits a search mask can admit, only these hide an entry from a search that does not ask
// for them; read-only and archive never do.
constexpr std::uint8_t kSearchedAttributes = kAttributeHidden | kAttributeSystem | kAttributeDirectory;

// A directory's own entries: "." and ".." in every directory but the root.
fat::DirectoryName DotName(int dots) {
    fat::DirectoryName name;
    name.fill(' ');
    std::fill_n(name.begin(), dots, '.');
    return name;
}

// A value outside the three accesses opens for reading only.
int OpenFlags(fat::OpenAccess access) {
    switch (access) {
        case fat::OpenAccess::kRead:
            return O_RDONLY;
        case fat::OpenAccess::kWrite:
            return O_WRONLY;
        case fat::OpenAccess::kReadWrite:
            return O_RDWR;
    }
    return O_RDONLY;
}

// An open descriptor of the entry itself, for its attributes.
base::UniqueFd OpenEntry(const HostEntry& entry) {
    // Opened read-only whatever the entry is, since only its attributes are wanted.
    const int flags = S_ISDIR(entry.status.st_mode) ? O_RDONLY | O_DIRECTORY : O_RDONLY;
    return base::UniqueFd(::openat(entry.parent.get(), entry.hostName.c_str(), flags | kFileFlags));
}

}  // namespace

DosError HostFolderFiles::Find(fat::DirectoryPath path, base::UniqueFd& directory, HostEntry& entry) const {
    // An empty path is the root, which has no name of its own to find.
    if (path.empty()) return kDosPathNotFound;
    // directory stays open on the parent, so Create and MakeDirectory can make the name there when
    // the lookup gives kDosFileNotFound.
    if (DosError error = folder_.OpenDirectory(path.first(path.size() - 1), directory); error != kDosOk)
        return error;
    return folder_.Lookup(directory.get(), path.back(), entry);
}

std::uint8_t HostFolderFiles::AttributesOf(const HostEntry& entry) const {
    const base::UniqueFd fd = OpenEntry(entry);
    if (fd.valid()) return ReadHostAttributes(fd.get(), entry.status);
    // Not even readable: what the permissions alone say.
    return ReadHostAttributes(-1, entry.status);
}

DosError HostFolderFiles::FindFirst(fat::DirectoryPath directory, const fat::DirectoryName& pattern,
                                    std::uint8_t attributeMask, SearchPosition& position, FoundEntry& found) {
    base::UniqueFd fd;
    if (DosError error = folder_.OpenDirectory(directory, fd); error != kDosOk) return error;
    HostListing listing;
    const auto offer = [&](const FoundEntry& entry) {
        // Example: with a mask of 0 a hidden file is dropped, since its hidden bit survives & ~0;
        // a mask with the hidden bit admits it. Directories likewise need the directory bit in the
        // mask.
        if ((entry.attributes & kSearchedAttributes & ~attributeMask) != 0) return;
        if (!fat::MatchesPattern(entry.name, pattern)) return;
        listing.entries.push_back(entry);
    };
    // The folder has no volume label: a search for the label alone finds nothing.
    if (attributeMask != kAttributeVolumeLabel) {
        if (!directory.empty()) {
            // The dot entries take the directory's own write time and pass through offer, so the
            // pattern and mask decide them too.
            struct stat status {};
            ::fstat(fd.get(), &status);
            for (int dots = 1; dots <= 2; ++dots) {
                offer({DotName(dots), kAttributeDirectory, DosTimestampFromHost(status.st_mtime), 0});
            }
        }
        for (const HostEntry& entry : folder_.List(fd.get())) {
            // Directories report size 0; files over 4 GiB - 1 report 4 GiB - 1.
            const auto size = S_ISDIR(entry.status.st_mode)
                                  ? 0
                                  : std::min<std::uint64_t>(static_cast<std::uint64_t>(entry.status.st_size),
                                                            std::numeric_limits<std::uint32_t>::max());
            offer({entry.name, AttributesOf(entry), DosTimestampFromHost(entry.status.st_mtime),
                   static_cast<std::uint32_t>(size)});
        }
    }
    // With nothing matched, FindFirst returns kDosNoMoreFiles through FindNext.
    position = std::move(listing);
    return FindNext(position, found);
}

DosError HostFolderFiles::FindNext(SearchPosition& position, FoundEntry& found) {
    HostListing* listing = std::get_if<HostListing>(&position);
    // A position from another drive's search, or one already used up, ends the search.
    if (listing == nullptr || listing->next >= listing->entries.size()) return kDosNoMoreFiles;
    found = listing->entries[listing->next++];
    return kDosOk;
}

DosError HostFolderFiles::CheckDirectory(fat::DirectoryPath path) {
    base::UniqueFd fd;
    return folder_.OpenDirectory(path, fd);
}

DosError HostFolderFiles::Open(fat::DirectoryPath path, fat::OpenAccess access,
                               std::unique_ptr<DriveFile>& file) {
    base::UniqueFd directory;
    HostEntry entry;
    if (DosError error = Find(path, directory, entry); error != kDosOk) return error;
    // Directories cannot be opened as files, and read-only files open only for reading.
    if (S_ISDIR(entry.status.st_mode)) return kDosAccessDenied;
    if (access != fat::OpenAccess::kRead && (AttributesOf(entry) & kAttributeReadOnly) != 0)
        return kDosAccessDenied;
    base::UniqueFd fd(::openat(entry.parent.get(), entry.hostName.c_str(), OpenFlags(access) | kFileFlags));
    if (!fd.valid()) return DosErrorFromErrno(errno);
    // Write-only handles refuse reads, and read-only handles refuse writes.
    file = std::make_unique<HostFile>(std::move(fd), access != fat::OpenAccess::kWrite,
                                      access != fat::OpenAccess::kRead);
    return kDosOk;
}

DosError HostFolderFiles::Create(fat::DirectoryPath path, std::uint8_t attributes,
                                 std::unique_ptr<DriveFile>& file) {
    // A host folder keeps no volume label.
    if ((attributes & (kAttributeVolumeLabel | kAttributeDirectory)) != 0) return kDosAccessDenied;
    base::UniqueFd directory;
    HostEntry entry;
    // An existing file is truncated in place under its host spelling, and a missing one is made
    // under the DOS text of the name. Any other lookup error, such as a missing directory, stops
    // here.
    const DosError found = Find(path, directory, entry);
    if (found != kDosOk && found != kDosFileNotFound) return found;
    base::UniqueFd fd;
    if (found == kDosOk) {
        if (S_ISDIR(entry.status.st_mode) || (AttributesOf(entry) & kAttributeReadOnly) != 0)
            return kDosAccessDenied;
        fd.Reset(::openat(entry.parent.get(), entry.hostName.c_str(), O_RDWR | O_TRUNC | kFileFlags));
    } else {
        const std::string name = DosNameText(path.back());
        // O_EXCL makes the create fail, rather than open the file, if the name appeared after the
        // lookup.
        fd.Reset(::openat(directory.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | kFileFlags, 0666));
    }
    if (!fd.valid()) return DosErrorFromErrno(errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return DosErrorFromErrno(errno);
    // DOS marks every file it makes for backup; the handle stays writable even when the file is
    // made read-only.
    if (DosError error = WriteHostAttributes(fd.get(), status, attributes | kAttributeArchive);
        error != kDosOk) {
        return error;
    }
    file = std::make_unique<HostFile>(std::move(fd), true, true);
    return kDosOk;
}

DosError HostFolderFiles::Delete(fat::DirectoryPath path) {
    base::UniqueFd directory;
    HostEntry entry;
    if (DosError error = Find(path, directory, entry); error != kDosOk) return error;
    // Neither directories nor read-only files may be deleted this way.
    if (S_ISDIR(entry.status.st_mode) || (AttributesOf(entry) & kAttributeReadOnly) != 0)
        return kDosAccessDenied;
    return ::unlinkat(entry.parent.get(), entry.hostName.c_str(), 0) == 0 ? kDosOk : DosErrorFromErrno(errno);
}

DosError HostFolderFiles::GetAttributes(fat::DirectoryPath path, std::uint8_t& attributes) {
    base::UniqueFd directory;
    HostEntry entry;
    if (DosError error = Find(path, directory, entry); error != kDosOk) return error;
    attributes = AttributesOf(entry);
    return kDosOk;
}

DosError HostFolderFiles::SetAttributes(fat::DirectoryPath path, std::uint8_t attributes) {
    base::UniqueFd directory;
    HostEntry entry;
    if (DosError error = Find(path, directory, entry); error != kDosOk) return error;
    const base::UniqueFd fd = OpenEntry(entry);
    if (!fd.valid()) return DosErrorFromErrno(errno);
    return WriteHostAttributes(fd.get(), entry.status, attributes);
}

DosError HostFolderFiles::MakeDirectory(fat::DirectoryPath path) {
    base::UniqueFd directory;
    HostEntry entry;
    const DosError found = Find(path, directory, entry);
    // A name already taken, by a file or a directory, is refused with access denied.
    if (found == kDosOk) return kDosAccessDenied;
    if (found != kDosFileNotFound) return found;
    const std::string name = DosNameText(path.back());
    return ::mkdirat(directory.get(), name.c_str(), 0777) == 0 ? kDosOk : DosErrorFromErrno(errno);
}

DosError HostFolderFiles::RemoveDirectory(fat::DirectoryPath path) {
    // The root cannot be removed.
    if (path.empty()) return kDosAccessDenied;
    base::UniqueFd directory;
    HostEntry entry;
    const DosError found = Find(path, directory, entry);
    // A missing name and a file both answer kDosPathNotFound, while a missing parent keeps its own
    // error.
    if (found == kDosFileNotFound || (found == kDosOk && !S_ISDIR(entry.status.st_mode)))
        return kDosPathNotFound;
    if (found != kDosOk) return found;
    // A directory that is not empty fails on the host and, through DosErrorFromErrno, answers
    // access denied.
    return ::unlinkat(entry.parent.get(), entry.hostName.c_str(), AT_REMOVEDIR) == 0
               ? kDosOk
               : DosErrorFromErrno(errno);
}

DosError HostFolderFiles::GetFreeSpace(fat::FreeSpace& space) {
    base::UniqueFd root;
    if (DosError error = folder_.OpenRoot(root); error != kDosOk) return error;
    struct statvfs host {};
    if (::fstatvfs(root.get(), &host) != 0) return DosErrorFromErrno(errno);
    // The host's fragment size, at least 512, sets the cluster size. A 4096-byte fragment doubles
    // 1, 2, 4 to 8 sectors per cluster, a 512-byte one stays at 1, and anything from 32 KiB up
    // stops at 64.
    const std::uint64_t unit = std::max<std::uint64_t>(host.f_frsize, kHostSectorBytes);
    std::uint32_t sectorsPerCluster = 1;
    while (sectorsPerCluster < kMostSectorsPerCluster && sectorsPerCluster * kHostSectorBytes < unit) {
        sectorsPerCluster *= 2;
    }
    const std::uint64_t clusterBytes = std::uint64_t{sectorsPerCluster} * kHostSectorBytes;
    // Sector counts of the clusters must fit 32 bits too (7303h gives them).
    const std::uint64_t mostClusters = std::numeric_limits<std::uint32_t>::max() / sectorsPerCluster;
    // Blocks are counted in fragments, so their bytes over the cluster size give clusters. The
    // count is capped so the sector count still fits 32 bits: with 8 sectors per cluster, at most
    // 536,870,911 clusters.
    const auto clusters = [&](std::uint64_t blocks) {
        return static_cast<std::uint32_t>(
            std::min<std::uint64_t>(blocks * host.f_frsize / clusterBytes, mostClusters));
    };
    // f_bavail, the blocks open to unprivileged users, gives the free count, and f_blocks gives
    // the total.
    space = {sectorsPerCluster, clusters(host.f_bavail), kHostSectorBytes, clusters(host.f_blocks)};
    return kDosOk;
}

}  // namespace duvo::dos
