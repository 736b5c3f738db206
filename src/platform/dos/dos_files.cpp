// DOS's file services: paths to drives, handles to open files, searches.
#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/dos.h"

namespace duvo::dos {

namespace {

// Handles 0 to 4 are the standard devices; files get the next ones, as many as DOS's default
// FILES=20 leaves.
constexpr DosHandle kFirstFileHandle = 5;
// File handles run from 5 through 19, so at most 15 files are open at once.
constexpr DosHandle kHandleLimit = 20;

}  // namespace

// Handles are scanned upward from 5 and the first gap is taken, so the lowest closed handle is
// reused first: with 5, 6 and 8 open, the result is 7. When every handle up to 19 is taken, the
// scan ends at 20 and the call fails.
DosError Dos::FreeHandle(DosHandle& handle) const {
    handle = kFirstFileHandle;
    while (handles_.contains(handle)) ++handle;
    return handle < kHandleLimit ? kDosOk : kDosTooManyOpenFiles;
}

// The pointer is into a std::map node, so it stays valid until that handle is erased.
Dos::OpenFile* Dos::FindHandle(DosHandle handle) {
    const auto found = handles_.find(handle);
    return found == handles_.end() ? nullptr : &found->second;
}

// A handle is chosen before the path is read, so a full table fails first. Nothing enters handles_
// unless the drive's Open succeeds, so a failed open uses up no handle.
DosError Dos::Open(std::string_view text, fat::OpenAccess access, DosHandle& handle) {
    DosHandle free = 0;
    if (DosError error = FreeHandle(free); error != kDosOk) return error;
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(text, NameUse::kName, path, drive); error != kDosOk) return error;
    std::unique_ptr<DriveFile> file;
    if (DosError error = drive->files->Open(path.names, access, file); error != kDosOk) return error;
    handles_[free] = {path.drive, std::move(file)};
    handle = free;
    return kDosOk;
}

DosError Dos::Create(std::string_view text, std::uint8_t attributes, DosHandle& handle) {
    DosHandle free = 0;
    if (DosError error = FreeHandle(free); error != kDosOk) return error;
    DosPath path;
    Drive* drive = nullptr;
    // The volume-label attribute lets the last name hold blanks.
    const NameUse use = (attributes & kAttributeVolumeLabel) != 0 ? NameUse::kLabel : NameUse::kName;
    if (DosError error = Resolve(text, use, path, drive); error != kDosOk) return error;
    // No names means the path named a drive's root, such as "A:\", which cannot be created.
    if (path.names.empty()) return kDosAccessDenied;
    std::unique_ptr<DriveFile> file;
    if (DosError error = drive->files->Create(path.names, attributes, file); error != kDosOk) return error;
    handles_[free] = {path.drive, std::move(file)};
    handle = free;
    return kDosOk;
}

DosError Dos::Read(DosHandle handle, std::span<std::uint8_t> out, std::uint32_t& done) {
    // Zeroed first, so that an unknown handle reports no bytes moved.
    done = 0;
    OpenFile* open = FindHandle(handle);
    return open == nullptr ? kDosInvalidHandle : open->file->Read(out, done);
}

DosError Dos::Write(DosHandle handle, std::span<const std::uint8_t> in, std::uint32_t& done) {
    done = 0;
    OpenFile* open = FindHandle(handle);
    return open == nullptr ? kDosInvalidHandle : open->file->Write(in, done);
}

DosError Dos::Seek(DosHandle handle, std::int32_t offset, SeekOrigin origin, std::uint32_t& position) {
    OpenFile* open = FindHandle(handle);
    if (open == nullptr) return kDosInvalidHandle;
    std::uint32_t base = 0;
    if (origin == SeekOrigin::kCurrent) base = open->file->position();
    if (origin == SeekOrigin::kEnd) base = open->file->size();
    // This is unsigned 32-bit arithmetic: position 100 with kCurrent and offset -30 gives 70,
    // while kStart with -1 gives FFFFFFFFh. The file's Seek gets that wrapped value, and a known
    // handle always succeeds.
    position = base + static_cast<std::uint32_t>(offset);
    open->file->Seek(position);
    return kDosOk;
}

DosError Dos::Close(DosHandle handle) {
    OpenFile* open = FindHandle(handle);
    if (open == nullptr) return kDosInvalidHandle;
    const DosError error = open->file->Close();
    // The handle is erased even when Close fails, which frees it whatever the result.
    handles_.erase(handle);
    return error;
}

DosError Dos::GetTimestamp(DosHandle handle, DosTimestamp& stamp) {
    OpenFile* open = FindHandle(handle);
    return open == nullptr ? kDosInvalidHandle : open->file->GetTimestamp(stamp);
}

DosError Dos::SetTimestamp(DosHandle handle, DosTimestamp stamp) {
    OpenFile* open = FindHandle(handle);
    return open == nullptr ? kDosInvalidHandle : open->file->SetTimestamp(stamp);
}

DosError Dos::Delete(std::string_view text) {
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(text, NameUse::kName, path, drive); error != kDosOk) return error;
    // The root itself cannot be deleted; like a missing file, it is reported as file not found.
    if (path.names.empty()) return kDosFileNotFound;
    return drive->files->Delete(path.names);
}

DosError Dos::GetAttributes(std::string_view text, std::uint8_t& attributes) {
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(text, NameUse::kName, path, drive); error != kDosOk) return error;
    if (path.names.empty()) return kDosPathNotFound;
    return drive->files->GetAttributes(path.names, attributes);
}

DosError Dos::SetAttributes(std::string_view text, std::uint8_t attributes) {
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(text, NameUse::kName, path, drive); error != kDosOk) return error;
    if (path.names.empty()) return kDosPathNotFound;
    return drive->files->SetAttributes(path.names, attributes);
}

DosError Dos::FindFirst(std::string_view pattern, std::uint8_t attributeMask, FindData& data) {
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(pattern, NameUse::kPattern, path, drive); error != kDosOk) return error;
    if (path.names.empty()) return kDosPathNotFound;
    // The last name is the pattern and the names before it are the directory searched. The
    // FindData is reset so that a reused one keeps no earlier position. Its drive is kept so that
    // FindNext needs no path.
    const fat::DirectoryName last = path.names.back();
    path.names.pop_back();
    data = {};
    data.drive = path.drive;
    return drive->files->FindFirst(path.names, last, attributeMask, data.position, data.found);
}

DosError Dos::FindNext(FindData& data) {
    Drive* drive = Find(data.drive);
    // A FindData whose drive letter has no drive behind it, including the default -1, simply ends
    // the search.
    if (drive == nullptr) return kDosNoMoreFiles;
    return drive->files->FindNext(data.position, data.found);
}

}  // namespace duvo::dos
