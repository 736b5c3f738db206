#pragma once

#include <cstdint>
#include <vector>

#include "format/bad_track_map.h"
#include "format/format_request.h"
#include "platform/dos/fat/fat_table.h"

namespace duvo::format {

// The FAT12 mark of a cluster that must never be used.
inline constexpr std::uint16_t kBadClusterMark = dos::fat::kClusterBad;

// The clusters that hold at least one sector of a track marked in the map, in ascending order, each
// once. Tracks of cylinder 0 hold the system area, not clusters, and are left out; so is anything past
// the volume's last cluster or beyond what its FAT describes.
std::vector<std::uint16_t> BadClusters(const FormatRequest& request, const BadTrackMap& badTracks);

// The first FAT as written to both copies, sectors per FAT x 512 bytes: the media byte, FFh, FFh,
// then free entries, except the bad clusters, which hold kBadClusterMark. Empty for a type without a
// FAT.
std::vector<std::uint8_t> BuildFatImage(const FormatRequest& request,
                                        const std::vector<std::uint16_t>& badClusters);

}  // namespace duvo::format
