// The volume's services on the entries of files: open, create, delete, rename, attributes.
#include <vector>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/directory.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/fat/volume_label.h"
#include "platform/dos/fat/volume_state.h"

namespace duvo::dos::fat {
namespace {

bool IsDirectory(const DirectoryEntry& entry) {
    return (entry.attributes & kAttributeDirectory) != 0;
}
bool IsReadOnly(const DirectoryEntry& entry) {
    return (entry.attributes & kAttributeReadOnly) != 0;
}

}  // namespace

DosError FatVolume::Open(DirectoryPath path, OpenAccess access, FatFile& file) {
    if (const DosError error = state_->Ready()) return error;
    if (path.empty()) return kDosAccessDenied;
    Directory parent;
    std::uint32_t slot = 0;
    DirectoryEntry entry;
    if (const DosError error = FindEntry(*state_, path, parent, slot, entry)) return error;
    // Writing covers both write-only and read-write access; reading is allowed for every access
    // but kWrite, as passed to Attach below.
    const bool writes = access != OpenAccess::kRead;
    // Directories are never opened as files; a read-only file is refused only when the access
    // writes.
    if (IsDirectory(entry) || (writes && IsReadOnly(entry))) return kDosAccessDenied;
    std::vector<std::uint16_t> chain;
    if (const DosError error = state_->fat.Chain(entry.firstCluster, chain)) return error;
    // The entry's sector and offset in the parent let the open file rewrite its own entry later.
    file.Attach(*state_, parent.SectorOf(slot), parent.OffsetOf(slot), entry, std::move(chain),
                access != OpenAccess::kWrite, writes);
    return kDosOk;
}

DosError FatVolume::Create(DirectoryPath path, std::uint8_t attributes, FatFile& file) {
    if (const DosError error = state_->Ready()) return error;
    // The directory bit is never accepted here; directories are made through MakeDirectory.
    if (path.empty() || (attributes & kAttributeDirectory)) return kDosAccessDenied;
    Directory parent;
    std::uint32_t slot = 0;
    DirectoryEntry entry;
    if (attributes & kAttributeVolumeLabel) {
        // A label lives only in the root, so only a one-name path is accepted, and
        // WriteVolumeLabel opens the root itself.
        if (path.size() != 1) return kDosAccessDenied;
        if (const DosError error = WriteVolumeLabel(*state_, path.back(), parent, slot, entry)) return error;
        // A label gets no cluster chain; it is attached as not readable but writable.
        file.Attach(*state_, parent.SectorOf(slot), parent.OffsetOf(slot), entry, {}, false, true);
        return kDosOk;
    }
    if (!IsStorableName(path.back())) return kDosPathNotFound;
    const DosError found = FindEntry(*state_, path, parent, slot, entry);
    bool fresh = false;
    if (found == kDosOk) {
        if (IsDirectory(entry) || IsReadOnly(entry)) return kDosAccessDenied;
        // Creating over an existing file truncates it: its clusters are released, and the entry is
        // rebuilt below.
        state_->fat.Release(entry.firstCluster);
    } else if (found == kDosFileNotFound) {
        if (const DosError error = parent.FreeSlot(slot)) return error;
        fresh = true;
    } else {
        return found;
    }
    // A default entry is the starting point, so nothing of the old entry survives except what is
    // set below.
    entry = DirectoryEntry();
    entry.name = path.back();
    // Only the changeable bits the caller gave are kept, and archive is always added.
    entry.attributes = (attributes & kAttributeChangeable) | kAttributeArchive;
    entry.written = state_->Now();
    // A new entry may have grown the directory: the FAT first. An emptied one frees clusters: the
    // entry first, so that it never names freed clusters.
    if (fresh) {
        if (const DosError error = state_->WriteFat()) return error;
    }
    if (const DosError error = parent.StoreEntry(slot, entry, fresh)) return error;
    if (!fresh) {
        if (const DosError error = state_->WriteFat()) return error;
    }
    file.Attach(*state_, parent.SectorOf(slot), parent.OffsetOf(slot), entry, {}, true, true);
    return kDosOk;
}

DosError FatVolume::Delete(DirectoryPath path) {
    if (const DosError error = state_->Ready()) return error;
    if (path.empty()) return kDosAccessDenied;
    Directory parent;
    std::uint32_t slot = 0;
    DirectoryEntry entry;
    if (const DosError error = FindEntry(*state_, path, parent, slot, entry)) return error;
    // Directories and read-only files cannot be deleted.
    if (IsDirectory(entry) || IsReadOnly(entry)) return kDosAccessDenied;
    if (const DosError error = parent.ForgetLongName(slot)) return error;
    if (const DosError error = parent.MarkDeleted(slot)) return error;
    state_->fat.Release(entry.firstCluster);
    return state_->WriteFat();
}

DosError FatVolume::Rename(DirectoryPath from, DirectoryPath to) {
    if (const DosError error = state_->Ready()) return error;
    if (from.empty() || to.empty()) return kDosAccessDenied;
    Directory source;
    std::uint32_t sourceSlot = 0;
    DirectoryEntry entry;
    if (const DosError error = FindEntry(*state_, from, source, sourceSlot, entry)) return error;
    // The new name is checked only after the source is found, so a missing source reports its own
    // error first.
    if (!IsStorableName(to.back())) return kDosPathNotFound;
    Directory target;
    std::uint32_t targetSlot = 0;
    DirectoryEntry existing;
    const DosError found = FindEntry(*state_, to, target, targetSlot, existing);
    // Any existing target refuses the rename, even the source's own name: renaming a file to its
    // current name answers access denied.
    if (found == kDosOk) return kDosAccessDenied;
    if (found != kDosFileNotFound) return found;
    entry.name = to.back();
    // The entry moves when the two parent directories start at different clusters.
    const bool moves = target.cluster() != source.cluster();
    if (moves) {
        // A directory keeps its place: its ".." names the parent it has.
        if (IsDirectory(entry)) return kDosAccessDenied;
        if (const DosError error = target.FreeSlot(targetSlot)) return error;
    }
    // A long name would go on naming the old short one.
    if (const DosError error = source.ForgetLongName(sourceSlot)) return error;
    // Within one directory the entry is rewritten in place under its new name.
    if (!moves) return source.StoreEntry(sourceSlot, entry, false);
    EntryBytes bytes;
    if (const DosError error = source.ReadSlot(sourceSlot, bytes)) return error;
    EncodeEntry(entry, bytes);
    // The FAT is written first because FreeSlot may have grown the target; then the new slot is
    // written before the old one is deleted, so a failure in between leaves the entry in both
    // places rather than in neither.
    if (const DosError error = state_->WriteFat()) return error;
    if (const DosError error = target.WriteSlot(targetSlot, bytes)) return error;
    return source.MarkDeleted(sourceSlot);
}

DosError FatVolume::GetAttributes(DirectoryPath path, std::uint8_t& attributes) {
    if (const DosError error = state_->Ready()) return error;
    // An empty path answers file not found here, where the other services answer access denied.
    if (path.empty()) return kDosFileNotFound;
    Directory parent;
    std::uint32_t slot = 0;
    DirectoryEntry entry;
    if (const DosError error = FindEntry(*state_, path, parent, slot, entry)) return error;
    attributes = entry.attributes;
    return kDosOk;
}

DosError FatVolume::SetAttributes(DirectoryPath path, std::uint8_t attributes) {
    if (const DosError error = state_->Ready()) return error;
    if (path.empty()) return kDosFileNotFound;
    // Any bit outside the changeable set refuses the whole call.
    if (attributes & ~kAttributeChangeable) return kDosAccessDenied;
    Directory parent;
    std::uint32_t slot = 0;
    DirectoryEntry entry;
    if (const DosError error = FindEntry(*state_, path, parent, slot, entry)) return error;
    // The directory bit comes from the existing entry, so a directory stays a directory and a file
    // never becomes one.
    entry.attributes = static_cast<std::uint8_t>(attributes | (entry.attributes & kAttributeDirectory));
    return parent.StoreEntry(slot, entry, false);
}

}  // namespace duvo::dos::fat
