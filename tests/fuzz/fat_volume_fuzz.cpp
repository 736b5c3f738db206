// A FAT12 volume as DOS serves it: mounted, every directory walked, every file read. The walks are
// bounded by the volume itself; nothing here bounds them but the size of the input.
#include <cstdint>
#include <vector>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/fat/memory_sector_device.h"

namespace {

using namespace duvo::dos;
using namespace duvo::dos::fat;

// Every position is '?', so the pattern matches any 11-character directory name.
constexpr DirectoryName kAnyName = {'?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?'};
// Hidden, system, directory and label entries are all requested, so the search returns every
// entry. Labels are skipped after they are found.
constexpr std::uint8_t kEverything = kAttributeHidden | kAttributeSystem | kAttributeDirectory | kAttributeVolumeLabel;
// Subdirectories are entered only while the path holds fewer than eight names, which bounds the
// recursion.
constexpr std::size_t kDeepest = 8;

// "." and ".." are skipped, because walking into them would revisit the same directory or its
// parent.
bool IsDotEntry(const DirectoryName& name) {
    return name[0] == '.';
}

void Walk(FatVolume& volume, std::vector<DirectoryName>& path) {
    FindState state;
    DirectoryEntry entry;
    for (DosError error = volume.FindFirst(path, kAnyName, kEverything, state, entry); error == kDosOk;
         error = volume.FindNext(state, entry)) {
        // Each entry's name is pushed for the visit and popped after it, so `path` matches the
        // directory being searched again for FindNext.
        if (IsDotEntry(entry.name) || (entry.attributes & kAttributeVolumeLabel) != 0) continue;
        path.push_back(entry.name);
        if ((entry.attributes & kAttributeDirectory) != 0) {
            if (path.size() < kDeepest) Walk(volume, path);
        } else {
            FatFile file;
            if (volume.Open(path, OpenAccess::kRead, file) == kDosOk) {
                std::vector<std::uint8_t> bytes(4096);
                std::uint32_t done = 0;
                // The file is read in 4096-byte pieces until a read fails or returns no bytes.
                while (file.Read(bytes, done) == kDosOk && done > 0) {
                }
            }
        }
        path.pop_back();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::MemorySectorDevice device(std::vector<std::uint8_t>(data, data + size));
    FatVolume volume;
    // An input that does not mount is simply rejected.
    if (volume.Mount(device) != kDosOk) return 0;
    FreeSpace space;
    volume.GetFreeSpace(space);
    MediaId id;
    volume.GetMediaId(id);
    std::vector<DirectoryName> path;
    Walk(volume, path);
    return 0;
}
