// The volume's services on directories: check, make, remove.
#include <vector>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/directory.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/fat/volume_state.h"

namespace duvo::dos::fat {
namespace {

// The first sector of a new directory: "." for itself and ".." for its parent, the rest zero.
std::vector<std::uint8_t> FirstDirectorySector(const BootParameters& parameters, std::uint16_t self,
                                               std::uint16_t parent, DosTimestamp stamp) {
    // The sector is sized by the volume's bytes per sector and starts all zero, so every slot
    // after the two written here stays unused.
    std::vector<std::uint8_t> sector(parameters.bytesPerSector, 0);
    const DirectoryEntry dot{kDotName, kAttributeDirectory, stamp, self, 0};
    const DirectoryEntry dotDot{kDotDotName, kAttributeDirectory, stamp, parent, 0};
    EncodeEntry(dot, std::span(sector).first<kEntryBytes>());
    // ".." takes the second entry-sized slot, directly after "." in the first.
    EncodeEntry(dotDot, std::span(sector).subspan<kEntryBytes, kEntryBytes>());
    return sector;
}

}  // namespace

DosError FatVolume::CheckDirectory(DirectoryPath path) {
    if (const DosError error = state_->Ready()) return error;
    Directory directory;
    // The opened directory is thrown away; the result is only whether OpenDirectory succeeds for
    // the path.
    return OpenDirectory(*state_, path, directory);
}

DosError FatVolume::MakeDirectory(DirectoryPath path) {
    if (const DosError error = state_->Ready()) return error;
    if (path.empty()) return kDosAccessDenied;
    if (!IsStorableName(path.back())) return kDosPathNotFound;
    Directory parent;
    std::uint32_t slot = 0;
    DirectoryEntry entry;
    const DosError found = FindEntry(*state_, path, parent, slot, entry);
    // Any existing entry with the name, file or directory, blocks the new directory.
    if (found == kDosOk) return kDosAccessDenied;
    // Only "not found" lets creation go on; every other lookup error is passed back unchanged.
    if (found != kDosFileNotFound) return found;
    if (const DosError error = parent.FreeSlot(slot)) return error;
    std::vector<std::uint16_t> chain;
    if (!state_->fat.Extend(chain, 1)) {
        state_->WriteFat();  // the parent may have grown by a cluster
        return kDosAccessDenied;
    }
    const std::uint16_t cluster = chain.front();
    const DosTimestamp now = state_->Now();
    // The whole cluster is zeroed before its first sector is written, so the sectors after the
    // first hold no stale entries.
    if (const DosError error = state_->ClearCluster(cluster)) return error;
    const std::vector<std::uint8_t> first =
        FirstDirectorySector(state_->parameters, cluster, parent.cluster(), now);
    // The order is the cluster's contents, then the FAT, then the parent's entry, so the entry
    // naming the cluster is stored only after both are on disk.
    if (const DosError error = state_->Write(state_->parameters.FirstSectorOf(cluster), 1, first))
        return error;
    if (const DosError error = state_->WriteFat()) return error;
    const DirectoryEntry made{path.back(), kAttributeDirectory, now, cluster, 0};
    return parent.StoreEntry(slot, made, true);
}

DosError FatVolume::RemoveDirectory(DirectoryPath path) {
    if (const DosError error = state_->Ready()) return error;
    if (path.empty()) return kDosAccessDenied;
    Directory parent;
    std::uint32_t slot = 0;
    DirectoryEntry entry;
    const DosError found = FindEntry(*state_, path, parent, slot, entry);
    // A missing name and a name that is a file both answer path not found; `!found` means the
    // lookup succeeded.
    if (found == kDosFileNotFound || (!found && (entry.attributes & kAttributeDirectory) == 0)) {
        return kDosPathNotFound;
    }
    // Any other lookup error is passed back unchanged.
    if (found) return found;
    if (entry.name == kDotName || entry.name == kDotDotName) return kDosAccessDenied;
    if (entry.firstCluster == kRootCluster) return kDosGeneralFailure;
    Directory doomed;
    if (const DosError error = doomed.Open(*state_, entry.firstCluster)) return error;
    bool empty = false;
    // HoldsNothing fills `empty`; a directory that still holds anything is refused with access
    // denied.
    if (const DosError error = doomed.HoldsNothing(empty)) return error;
    if (!empty) return kDosAccessDenied;
    // The long-name entries go first, then the short entry is marked deleted.
    if (const DosError error = parent.ForgetLongName(slot)) return error;
    if (const DosError error = parent.MarkDeleted(slot)) return error;
    // The clusters are released in the in-memory FAT; WriteFat then puts its changed sectors on
    // the disk.
    state_->fat.Release(entry.firstCluster);
    return state_->WriteFat();
}

}  // namespace duvo::dos::fat
