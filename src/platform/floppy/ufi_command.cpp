/*
 * Builds the 12-byte UFI command blocks for FORMAT UNIT and READ FORMAT CAPACITIES and the
 * parameter list that goes with a format. It also picks the drive's capacity list and its sense
 * key and code out of raw answer bytes. The caller sends a command, with its list where there is
 * one, and passes what comes back to the parsers.
 */
#include "platform/floppy/ufi_command.h"

#include <algorithm>

#include "platform/base/byte_order.h"

namespace duvo::floppy {

namespace {

// FmtData set (a parameter list follows), CmpList clear, defect list format 111b.
constexpr std::uint8_t kFormatDataFlags = 0x17;
// Length of the list FormatUnitParameters builds: a 4-byte header and one 8-byte format
// descriptor.
constexpr std::uint16_t kFormatParameterBytes = 12;
// Defect list header flags: FOV and DCRT (the drive's defaults, no certification), one track only.
constexpr std::uint8_t kFormatOptionsValid = 0xA0;
constexpr std::uint8_t kSingleTrack = 0x10;

constexpr std::size_t kCapacityListHeaderBytes = 4;
constexpr std::size_t kCapacityDescriptorBytes = 8;

}  // namespace

UfiCommand FormatUnitCommand(std::uint8_t cylinder) {
    UfiCommand command{};
    command[0] = kUfiFormatUnit;
    command[1] = kFormatDataFlags;
    command[2] = cylinder;
    base::StoreBe(command, 7, 2, kFormatParameterBytes);
    return command;
}

std::array<std::uint8_t, 12> FormatUnitParameters(std::uint8_t head, const FormatCapacity& capacity) {
    std::array<std::uint8_t, 12> list{};
    list[1] = static_cast<std::uint8_t>(kFormatOptionsValid | kSingleTrack | (head & 1));
    base::StoreBe(list, 2, 2, 8);  // one format descriptor follows
    base::StoreBe(list, 4, 4, capacity.blocks);
    base::StoreBe(list, 9, 3, capacity.blockLength);
    return list;
}

UfiCommand ReadFormatCapacitiesCommand(std::uint16_t allocation) {
    UfiCommand command{};
    command[0] = kUfiReadFormatCapacities;
    base::StoreBe(command, 7, 2, allocation);
    return command;
}

std::vector<FormatCapacity> ParseFormatCapacities(std::span<const std::uint8_t> answer) {
    std::vector<FormatCapacity> capacities;
    if (answer.size() < kCapacityListHeaderBytes) return capacities;
    // Byte 3 of the header is the list's length in bytes, and what actually arrived caps it. With
    // 12 bytes arrived and a length of 16, only the one whole descriptor at bytes 4 to 11 is read.
    const std::size_t listEnd = std::min(answer.size(), kCapacityListHeaderBytes + answer[3]);
    for (std::size_t at = kCapacityListHeaderBytes; at + kCapacityDescriptorBytes <= listEnd;
         at += kCapacityDescriptorBytes) {
        // The block length is the low three bytes of the descriptor's second word; its top byte is
        // left out.
        const std::uint32_t blockLength = base::LoadBe32(answer, at + 4) & 0xFFFFFF;
        capacities.push_back({base::LoadBe32(answer, at), blockLength});
    }
    return capacities;
}

UfiSense ParseSense(std::span<const std::uint8_t> answer) {
    constexpr std::uint8_t kDescriptorFormat = 0x72;
    // Response codes 72h and up put the key and code at bytes 1 and 2. The fixed format puts them
    // at bytes 2 and 12, and an answer too short for either gives key 0 and code 0.
    if (answer.size() >= 3 && (answer[0] & 0x7F) >= kDescriptorFormat)
        return {static_cast<std::uint8_t>(answer[1] & 0x0F), answer[2]};
    if (answer.size() < 13) return {};
    return {static_cast<std::uint8_t>(answer[2] & 0x0F), answer[12]};
}

}  // namespace duvo::floppy
