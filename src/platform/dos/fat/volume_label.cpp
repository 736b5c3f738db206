/*
 * Writes the volume label into the root directory. The root's entries are scanned for one with the
 * label attribute and that slot is reused; with none, a free slot is taken. A fresh entry with the
 * upper-cased name and the current time is stored there.
 */
#include "platform/dos/fat/volume_label.h"

#include <algorithm>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/directory.h"
#include "platform/dos/fat/volume_state.h"

namespace duvo::dos::fat {
namespace {

char UpperCase(char c) {
    // Only ASCII a to z change; every other byte passes through as it is.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

DosError WriteVolumeLabel(VolumeState& volume, const DirectoryName& name, Directory& root,
                          std::uint32_t& slot, DirectoryEntry& entry) {
    if (const DosError error = root.Open(volume, kRootCluster)) return error;
    bool replacing = false;
    for (slot = 0;; ++slot) {
        const DosError error = root.NextEntry(slot, entry);
        if (error == kDosNoMoreFiles) break;
        if (error) return error;
        if (entry.attributes & kAttributeVolumeLabel) {
            replacing = true;
            break;
        }
    }
    if (!replacing) {
        if (const DosError error = root.FreeSlot(slot)) return error;
    }
    entry = DirectoryEntry();
    std::transform(name.begin(), name.end(), entry.name.begin(), UpperCase);
    entry.attributes = kAttributeVolumeLabel;
    entry.written = volume.Now();
    return root.StoreEntry(slot, entry, true);
}

}  // namespace duvo::dos::fat
