/*
 * Copies the 11-byte parameter table between real-mode memory and a DisketteParameters struct, one
 * byte per field at its fixed offset from the linear address of a far pointer, and turns a size
 * code into the bytes in a sector.
 */
#include "platform/bios/diskette_parameter_table.h"

#include <algorithm>

namespace duvo::bios {

DisketteParameters ReadDisketteParameters(const RealModeMemory& memory, FarPointer at) {
    // The table is found by its linear address, so 0000:0522 and 0052:0002 reach the same bytes.
    const std::uint32_t base = at.Linear();
    const auto byte = [&](int offset) { return memory.ReadByte(base + offset); };
    return {
        .specify1 = byte(kParameterSpecify1),
        .specify2 = byte(kParameterSpecify2),
        .motorOffDelay = byte(kParameterMotorOffDelay),
        .sizeCode = byte(kParameterSizeCode),
        .endOfTrack = byte(kParameterEndOfTrack),
        .gapLength = byte(kParameterGapLength),
        .dataLength = byte(kParameterDataLength),
        .formatGapLength = byte(kParameterFormatGapLength),
        .formatFillByte = byte(kParameterFormatFillByte),
        .headSettle = byte(kParameterHeadSettle),
        .motorStart = byte(kParameterMotorStart),
    };
}

void WriteDisketteParameters(RealModeMemory& memory, FarPointer at, const DisketteParameters& parameters) {
    const std::uint32_t base = at.Linear();
    // Each field is written as its own byte, so only the eleven bytes of the table change.
    memory.WriteByte(base + kParameterSpecify1, parameters.specify1);
    memory.WriteByte(base + kParameterSpecify2, parameters.specify2);
    memory.WriteByte(base + kParameterMotorOffDelay, parameters.motorOffDelay);
    memory.WriteByte(base + kParameterSizeCode, parameters.sizeCode);
    memory.WriteByte(base + kParameterEndOfTrack, parameters.endOfTrack);
    memory.WriteByte(base + kParameterGapLength, parameters.gapLength);
    memory.WriteByte(base + kParameterDataLength, parameters.dataLength);
    memory.WriteByte(base + kParameterFormatGapLength, parameters.formatGapLength);
    memory.WriteByte(base + kParameterFormatFillByte, parameters.formatFillByte);
    memory.WriteByte(base + kParameterHeadSettle, parameters.headSettle);
    memory.WriteByte(base + kParameterMotorStart, parameters.motorStart);
}

int SectorBytes(std::uint8_t sizeCode) {
    // Declared as uint8_t so std::min compares two values of the same type.
    constexpr std::uint8_t kLargestSizeCode = 7;
    // Size code 2 gives 128 << 2 = 512 bytes; code 9 is taken as 7, giving 128 << 7 = 16384.
    return 128 << std::min(sizeCode, kLargestSizeCode);
}

}  // namespace duvo::bios
