#pragma once

#include <cstdint>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/fat/directory_entry.h"

namespace duvo::dos::fat {

class Directory;
class VolumeState;

// Makes the root directory's volume label, or replaces the one there is, in upper case as DOS
// does; `slot` and `entry` tell where it now lies and what it holds.
DosError WriteVolumeLabel(VolumeState& volume, const DirectoryName& name, Directory& root,
                          std::uint32_t& slot, DirectoryEntry& entry);

}  // namespace duvo::dos::fat
