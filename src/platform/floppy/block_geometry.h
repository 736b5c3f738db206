#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace duvo::floppy {

// The disk formats a USB floppy drive knows, by the blocks it reports: how its blocks lie on
// cylinders, heads and sectors.
struct BlockGeometry {
    std::uint32_t blocks;
    std::uint32_t blockLength;
    std::uint8_t cylinders;
    std::uint8_t heads;
    std::uint8_t sectors;  // per track
};

// The geometry of a disk of so many blocks; none for a capacity no floppy format has.
std::optional<BlockGeometry> GeometryOfCapacity(std::uint64_t blocks, std::uint32_t blockLength);

// The formats whose tracks hold so many sectors of that length (360 k and 720 k both have 9).
std::vector<BlockGeometry> GeometriesOfTrack(unsigned sectors, std::uint32_t blockLength);

}  // namespace duvo::floppy
