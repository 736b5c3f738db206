#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "disk_formats/hfs_mdb_layout.h"

namespace duvo::disk_formats {

// What recognition keeps of a Macintosh disk for the browser: the fields of the Master Directory
// Block exactly as read (big-endian), and two numbers taken from them in host order.
struct MacVolumeInfo {
    std::array<std::uint8_t, kMdbFieldBytes> mdb{};
    std::uint16_t firstBlockSector = 0;   // drAlBlSt
    std::uint16_t catalogStartBlock = 0;  // start block of drCTExtRec's first extent
};

// From the bytes of an MDB sector; nullopt when they are fewer than the MDB's fields. Nothing else is
// checked: a foreign volume's values are used as they stand.
std::optional<MacVolumeInfo> ReadMacVolumeInfo(std::span<const std::uint8_t> mdbSector);

// Whether the MDB starts with "BD", the mark of an HFS volume.
bool HasHfsSignature(const MacVolumeInfo& info);

}  // namespace duvo::disk_formats
