/*
 * Maps DOS 8.3 names onto a host directory tree rooted at root_, working only through directory
 * descriptors. Candidates lists the host names in a directory that read as DOS names. Resolve
 * turns one candidate into a HostEntry that holds its own descriptor of the directory it lies in,
 * following a link only through FollowLink. Lookup and List choose among candidates that share a
 * DOS name by Prefer, and OpenDirectory chains Lookup one name at a time from the root.
 */
#include "platform/dos/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/dos/dos_name.h"

namespace duvo::dos {

namespace {

// O_NOFOLLOW makes each opening of a name found by lookup fail if that name has since become a
// link.
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool Visible(const struct stat& status) {
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

// The host's own spelling wins when two host names read as one DOS name; then the first in order.
bool Prefer(const std::string& candidate, const std::string& held, const fat::DirectoryName& name) {
    const std::string dosText = DosNameText(name);
    if ((candidate == dosText) != (held == dosText)) return candidate == dosText;
    return candidate < held;
}

}  // namespace

DosError DosErrorFromErrno(int error) {
    switch (error) {
        case ENOENT:
            return kDosFileNotFound;
        case ENOTDIR:
            return kDosPathNotFound;
        case EMFILE:
        case ENFILE:
            return kDosTooManyOpenFiles;
        case EIO:
            return kDosGeneralFailure;
        default:
            // Permissions, a full disk, a read-only host, links: DOS's answer to a refusal.
            return kDosAccessDenied;
    }
}

DosError HostFolder::OpenRoot(base::UniqueFd& out) const {
    // The folder itself is opened without O_NOFOLLOW, so root_ may be reached through links.
    out.Reset(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return out.valid() ? kDosOk : kDosPathNotFound;
}

DosError HostFolder::OpenDirectory(fat::DirectoryPath path, base::UniqueFd& out) const {
    base::UniqueFd current;
    if (DosError error = OpenRoot(current); error != kDosOk) return error;
    for (const fat::DirectoryName& name : path) {
        HostEntry entry;
        // Each level must resolve to a directory; a file or a missing name at any level gives
        // kDosPathNotFound, never kDosFileNotFound.
        if (Lookup(current.get(), name, entry) != kDosOk || !S_ISDIR(entry.status.st_mode)) {
            return kDosPathNotFound;
        }
        // The entry's own parent descriptor is used, so for a link the walk continues in the
        // directory the link leads to.
        base::UniqueFd next(::openat(entry.parent.get(), entry.hostName.c_str(), kDirectoryFlags));
        if (!next.valid()) return kDosPathNotFound;
        current = std::move(next);
    }
    out = std::move(current);
    return kDosOk;
}

DosError HostFolder::Lookup(int directory, const fat::DirectoryName& name, HostEntry& out) const {
    // Candidates that fail to resolve, such as a link leading outside, are passed over, so a less
    // preferred spelling can still stand for the name.
    std::vector<Candidate> candidates = Candidates(directory, &name);
    std::sort(candidates.begin(), candidates.end(),
              [&](const Candidate& a, const Candidate& b) { return Prefer(a.hostName, b.hostName, name); });
    for (const Candidate& candidate : candidates) {
        if (Resolve(directory, candidate, out)) return kDosOk;
    }
    return kDosFileNotFound;
}

std::vector<HostEntry> HostFolder::List(int directory) const {
    // Keyed by DOS name, so the result holds one entry per name, in the order of DOS names.
    std::map<fat::DirectoryName, HostEntry> chosen;
    for (const Candidate& candidate : Candidates(directory, nullptr)) {
        const auto held = chosen.find(candidate.name);
        // A later candidate replaces the held one only if it is preferred and it resolves. The
        // result is the most preferred spelling that resolves, whatever order the host lists the
        // names in.
        if (held != chosen.end() && !Prefer(candidate.hostName, held->second.hostName, candidate.name))
            continue;
        HostEntry entry;
        if (Resolve(directory, candidate, entry)) chosen[candidate.name] = std::move(entry);
    }
    std::vector<HostEntry> entries;
    for (auto& [name, entry] : chosen) entries.push_back(std::move(entry));
    return entries;
}

std::vector<HostFolder::Candidate> HostFolder::Candidates(int directory,
                                                          const fat::DirectoryName* only) const {
    std::vector<Candidate> candidates;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate keeps
    // the caller's descriptor open. The duplicate shares the directory's read offset, which an
    // earlier listing may have left at the end; hence the rewind.
    const int listing = ::dup(directory);
    if (listing < 0) return candidates;
    DIR* stream = ::fdopendir(listing);
    if (stream == nullptr) {
        ::close(listing);
        return candidates;
    }
    ::rewinddir(stream);
    while (const dirent* item = ::readdir(stream)) {
        Candidate candidate;
        // Host names with no 8.3 reading are dropped here.
        if (!HostNameAsDosName(item->d_name, candidate.name)) continue;
        if (only != nullptr && candidate.name != *only) continue;
        candidate.hostName = item->d_name;
        candidates.push_back(std::move(candidate));
    }
    ::closedir(stream);
    return candidates;
}

bool HostFolder::Resolve(int directory, const Candidate& candidate, HostEntry& out) const {
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW makes a link show as itself, so only FollowLink decides where it may
    // lead.
    if (::fstatat(directory, candidate.hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
    HostEntry entry;
    if (S_ISLNK(status.st_mode)) {
        if (!FollowLink(directory, candidate.hostName, entry)) return false;
    } else {
        if (!Visible(status)) return false;
        // The entry gets its own descriptor, so it stays valid after the caller closes directory.
        entry.parent.Reset(::dup(directory));
        if (!entry.parent.valid()) return false;
        entry.hostName = candidate.hostName;
        entry.status = status;
    }
    entry.name = candidate.name;
    out = std::move(entry);
    return true;
}

bool HostFolder::FollowLink(int directory, const std::string& hostName, HostEntry& out) const {
    char rootReal[PATH_MAX];
    char targetReal[PATH_MAX];
    // The path through /proc/self/fd names the link inside the open directory, so realpath
    // resolves it from that directory.
    const std::string through = "/proc/self/fd/" + std::to_string(directory) + "/" + hostName;
    if (::realpath(root_.c_str(), rootReal) == nullptr ||
        ::realpath(through.c_str(), targetReal) == nullptr) {
        return false;
    }
    // Example: with root /srv/c and a link to /srv/c/games/run.exe, inside is "games/run.exe"; a
    // target of /srv/d/x gives "../d/x" and is refused.
    const std::filesystem::path inside = std::filesystem::path(targetReal).lexically_relative(rootReal);
    // Outside the folder, or the folder itself (a loop): not seen.
    if (inside.empty() || inside == "." || *inside.begin() == "..") return false;

    base::UniqueFd current;
    if (OpenRoot(current) != kDosOk) return false;
    const std::filesystem::path last = inside.filename();
    // The resolved path is walked again from the root, one directory at a time and following no
    // link, so a link placed along it after realpath makes the open fail.
    for (const std::filesystem::path& part : inside.parent_path()) {
        base::UniqueFd next(::openat(current.get(), part.c_str(), kDirectoryFlags));
        if (!next.valid()) return false;
        current = std::move(next);
    }
    struct stat status {};
    // The last part must itself be a regular file or a directory, not a link.
    if (::fstatat(current.get(), last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !Visible(status))
        return false;
    out.parent = std::move(current);
    out.hostName = last.string();
    out.status = status;
    return true;
}

}  // namespace duvo::dos
