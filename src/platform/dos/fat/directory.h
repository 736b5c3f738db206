#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/fat/directory_entry.h"
#include "platform/dos/fat/directory_name.h"

namespace duvo::dos::fat {

class VolumeState;

inline constexpr std::uint16_t kRootCluster =
    0;  // how directory entries (".." of a first level) name the root

using EntryBytes = std::array<std::uint8_t, kEntryBytes>;

// The two entries every subdirectory starts with: itself and its parent.
inline constexpr DirectoryName kDotName = {'.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
inline constexpr DirectoryName kDotDotName = {'.', '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// The entry slots of one directory: the root's fixed sectors, or the clusters of a subdirectory
// (walked once, bounded, when it is opened). Keeps the sector it read last.
class Directory {
  public:
    DosError Open(VolumeState& volume, std::uint16_t cluster);

    std::uint16_t cluster() const { return cluster_; }
    std::uint32_t slotCount() const { return slotCount_; }
    std::uint32_t SectorOf(std::uint32_t slot) const;
    std::uint32_t OffsetOf(std::uint32_t slot) const;

    DosError ReadSlot(std::uint32_t slot, EntryBytes& bytes);
    DosError WriteSlot(std::uint32_t slot, const EntryBytes& bytes);
    // The entry's fields into its slot: over what the slot held, or (`fresh`) over zeros.
    DosError StoreEntry(std::uint32_t slot, const DirectoryEntry& entry, bool fresh);
    DosError MarkDeleted(std::uint32_t slot);
    // Marks deleted the pieces of a long name that belong to the entry in `slot` (they lie just
    // before it and carry its checksum), so that the name does not outlive a deleted or renamed entry.
    DosError ForgetLongName(std::uint32_t slot);

    // From `slot` on, the next slot that holds an entry (deleted ones and pieces of long names are
    // passed over); kDosNoMoreFiles after the last.
    DosError NextEntry(std::uint32_t& slot, DirectoryEntry& entry);
    // The file or subdirectory (never the label) of this name; kDosFileNotFound when there is none.
    DosError Lookup(const DirectoryName& name, std::uint32_t& slot, DirectoryEntry& entry);
    // The first unused slot. A full subdirectory grows by a cleared cluster; a full root, or a full
    // disk, gives kDosAccessDenied.
    DosError FreeSlot(std::uint32_t& slot);
    // Whether nothing but "." and ".." is left in it.
    DosError HoldsNothing(bool& empty);

  private:
    DosError Load(std::uint32_t sector);

    VolumeState* volume_ = nullptr;
    std::uint16_t cluster_ = kRootCluster;
    std::vector<std::uint16_t> chain_;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint8_t> sector_;
    std::uint32_t loaded_ = std::numeric_limits<std::uint32_t>::max();
};

// Whether a name may be written into a directory: not empty, no wildcard, not starting with a dot.
bool IsStorableName(const DirectoryName& name);

// The directory the path names, from the root: kDosPathNotFound when a name on the way is missing
// or is no directory.
DosError OpenDirectory(VolumeState& volume, DirectoryPath path, Directory& directory);

// The directory holding the path's last name, opened, and that name's entry and slot. A missing
// last name gives kDosFileNotFound with the directory still opened. The path is not empty.
DosError FindEntry(VolumeState& volume, DirectoryPath path, Directory& parent, std::uint32_t& slot,
                   DirectoryEntry& entry);

}  // namespace duvo::dos::fat
