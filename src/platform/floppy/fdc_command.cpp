/*
 * Packs PC floppy controller commands into byte arrays and picks the rate-select value for a drive
 * kind and density; FdcCommand carries the bytes and how many of them the command has.
 */
#include "platform/floppy/fdc_command.h"

namespace duvo::floppy {

namespace {

constexpr std::uint8_t kDataLength = 0xFF;  // DTL: unused when the size code is not 0
constexpr std::uint8_t kRate500k = 0x00;
constexpr std::uint8_t kRate300k = 0x01;
constexpr std::uint8_t kRate250k = 0x02;
constexpr std::uint8_t kRate1MPerpendicular = 0x43;

// The second command byte holds the head in bit 2 and the unit in bits 0 and 1: head 1, unit 3
// gives 0x07.
std::uint8_t Select(std::uint8_t unit, std::uint8_t head) {
    return static_cast<std::uint8_t>((head & 1) << 2 | (unit & 3));
}

}  // namespace

FdcCommand TransferCommand(std::uint8_t opcode, std::uint8_t unit, std::uint8_t head, std::uint8_t cylinder,
                           std::uint8_t headId, std::uint8_t record, std::uint8_t sizeCode,
                           std::uint8_t endOfTrack, std::uint8_t gap) {
    // Nine bytes: opcode, select, cylinder, head ID, record, size code, end of track, gap, data
    // length.
    return {{opcode, Select(unit, head), cylinder, headId, record, sizeCode, endOfTrack, gap, kDataLength},
            9};
}

FdcCommand FormatCommand(std::uint8_t unit, std::uint8_t head, std::uint8_t sizeCode, std::uint8_t sectors,
                         std::uint8_t gap, std::uint8_t fill) {
    // Six bytes; the rest of the array stays zero and the count of 6 leaves it out.
    return {{kFdcFormatTrack, Select(unit, head), sizeCode, sectors, gap, fill}, 6};
}

// A 5.25-inch high-density drive spins at 360 rpm, so double density needs 300 k there, as on an AT.
std::uint8_t DataRateOf(DriveKind kind, Density density) {
    switch (density) {
        case Density::Double:
            return kind == DriveKind::k1200 ? kRate300k : kRate250k;
        case Density::High:
            return kRate500k;
        case Density::Extra:
            return kRate1MPerpendicular;
    }
    // Reached only for a value outside the enum.
    return kRate250k;
}

}  // namespace duvo::floppy
