/*
 * Lists every source of an empty test volume. There is one per program layout, built in memory,
 * and one per mkfs.fat case, which gets the shared options put in front of its own.
 */
#include "platform/dos/fat/volume_sources.h"

namespace duvo::dos::fat::test {
namespace {

struct MkfsCase {
    const char* name;
    const char* arguments;
    int kilobytes;
};

// Every mkfs.fat image is FAT12 and carries the same label and volume ID.
constexpr const char* kMkfsCommon = "-F 12 -n TESTDISK -i 1A2B3C4D";

// An empty argument string leaves the geometry to mkfs.fat for that size. Each size is cylinders ×
// 2 heads × sectors ÷ 2, for example 82 × 2 × 21 = 3444 sectors = 1722 KiB.
constexpr MkfsCase kMkfsCases[] = {
    {"mkfs360", "", 360},                                    // mkfs.fat's own 360 KB floppy
    {"mkfs720", "", 720},                                    // 720 KB
    {"mkfs1200", "", 1200},                                  // 1.2 MB
    {"mkfs1440", "", 1440},                                  // 1.44 MB
    {"mkfs2880", "", 2880},                                  // 2.88 MB
    {"mkfs80x21", "-f 2 -r 224 -s 1 -S 512 -g 2/21", 1680},  // 80 cylinders of 21 sectors
    {"mkfs82x21", "-f 2 -r 224 -s 1 -S 512 -g 2/21", 1722},  // 82 x 21
    {"mkfs82x20", "-f 2 -r 224 -s 1 -S 512 -g 2/20", 1640},  // 82 x 20
    {"mkfs82x17", "-f 2 -r 224 -s 1 -S 512 -g 2/17", 1394},  // 82 x 17
    {"mkfs42x10", "-f 2 -r 112 -s 2 -S 512 -g 2/10", 420},   // 42 x 10
    {"mkfs80x10", "-f 2 -r 112 -s 2 -S 512 -g 2/10", 800},   // 80 x 10
    {"mkfs82x39", "-f 2 -r 240 -s 2 -S 512 -g 2/39", 3198},  // 82 x 39
};

}  // namespace

std::vector<VolumeSource> AllVolumeSources() {
    std::vector<VolumeSource> sources;
    // A non-null layout makes Make build the image in memory. The pointer is into the static
    // array, so it stays valid.
    for (const FloppyLayout& layout : kProgramLayouts) sources.push_back({layout.name, &layout, "", 0});
    for (const MkfsCase& c : kMkfsCases) {
        // A null layout sends Make to mkfs.fat; when a case has no arguments, the command only
        // gets a trailing space.
        sources.push_back({c.name, nullptr, std::string(kMkfsCommon) + " " + c.arguments, c.kilobytes});
    }
    return sources;
}

}  // namespace duvo::dos::fat::test
