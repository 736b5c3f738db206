#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "disk_formats/hfs_sector_description.h"

namespace duvo::disk_formats {

// The sectors of a freshly formatted "1.44 meg (MAC)" volume that are not left as formatted.
// Sectors 0 and 1, the boot blocks, are filled; six sectors are written from templates; no other
// sector is written and nothing in the volume refers to their contents.
inline constexpr int kBootBlockSectors = 2;
inline constexpr std::uint8_t kBootBlockFill = 0xF6;

// One template: a read-only sector image and its place on the volume.
struct MacTemplate {
    const char* name;   // resource name: BLK, the head, cylinder and sector of its place, _BIN
    int logicalSector;  // (cylinder x 2 + head) x 18 + sector - 1
    HfsSector bytes;
};

inline constexpr int kMacTemplateCount = 6;

// The six templates in the order of their places.
std::span<const MacTemplate, kMacTemplateCount> MacTemplateSet();

// The template of a resource name; nullptr when there is none of that name.
const MacTemplate* FindMacTemplate(std::string_view name);

}  // namespace duvo::disk_formats
