/*
 * Looks up floppy formats in a fixed table, either by total block count and block length or by
 * sectors per track and block length.
 */
#include "platform/floppy/block_geometry.h"

namespace duvo::floppy {

namespace {

// Each row keeps blocks = cylinders × heads × sectors, e.g. 80 × 2 × 18 = 2880 for 1.44 meg.
constexpr BlockGeometry kBlockGeometries[] = {
    {720, 512, 40, 2, 9},    // 360 k
    {1440, 512, 80, 2, 9},   // 720 k
    {2400, 512, 80, 2, 15},  // 1.2 meg
    {1232, 1024, 77, 2, 8},  // 1.2 meg of 1024-byte sectors
    {2880, 512, 80, 2, 18},  // 1.44 meg
    {5760, 512, 80, 2, 36},  // 2.88 meg
};

}  // namespace

std::optional<BlockGeometry> GeometryOfCapacity(std::uint64_t blocks, std::uint32_t blockLength) {
    for (const BlockGeometry& geometry : kBlockGeometries) {
        if (geometry.blocks == blocks && geometry.blockLength == blockLength) return geometry;
    }
    return std::nullopt;
}

// Matches come in table order, so 9 sectors of 512 bytes give 360 k before 720 k.
std::vector<BlockGeometry> GeometriesOfTrack(unsigned sectors, std::uint32_t blockLength) {
    std::vector<BlockGeometry> found;
    for (const BlockGeometry& geometry : kBlockGeometries) {
        if (geometry.sectors == sectors && geometry.blockLength == blockLength) found.push_back(geometry);
    }
    return found;
}

}  // namespace duvo::floppy
