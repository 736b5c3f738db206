#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace duvo::floppy {

// The commands a USB floppy drive (UFI) takes beyond reads and writes of its blocks, which go through
// the block device. Commands are 12 bytes; numbers in them are big-endian.
using UfiCommand = std::array<std::uint8_t, 12>;

inline constexpr std::uint8_t kUfiFormatUnit = 0x04;
inline constexpr std::uint8_t kUfiReadFormatCapacities = 0x23;

// A capacity the drive can format: so many blocks of so many bytes.
struct FormatCapacity {
    std::uint32_t blocks = 0;
    std::uint32_t blockLength = 0;
    friend bool operator==(const FormatCapacity&, const FormatCapacity&) = default;
};

// FORMAT UNIT of one track (one side of one cylinder): the command, and the parameter list sent with it
// naming the side and the capacity being formatted.
UfiCommand FormatUnitCommand(std::uint8_t cylinder);
std::array<std::uint8_t, 12> FormatUnitParameters(std::uint8_t head, const FormatCapacity& capacity);

// READ FORMAT CAPACITIES with room for `allocation` bytes of answer, and the capacities the answer lists
// (its header's list length bounded by what arrived).
UfiCommand ReadFormatCapacitiesCommand(std::uint16_t allocation);
std::vector<FormatCapacity> ParseFormatCapacities(std::span<const std::uint8_t> answer);

// What the sense data a failed command leaves says went wrong (fixed or descriptor format).
struct UfiSense {
    std::uint8_t key = 0;   // sense key
    std::uint8_t code = 0;  // additional sense code (ASC)
};
UfiSense ParseSense(std::span<const std::uint8_t> answer);

}  // namespace duvo::floppy
