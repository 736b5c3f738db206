#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"
#include "platform/bios/real_mode_memory.h"

namespace duvo::bios {

// The 11-byte diskette parameter table that vector 1Eh points to. Every request reads it afresh
// from memory, so callers steer the controller by patching these bytes or re-pointing the vector.
inline constexpr int kParameterTableSize = 11;

// Byte offsets within the table.
inline constexpr int kParameterSpecify1 = 0;         // step rate, head unload
inline constexpr int kParameterSpecify2 = 1;         // head load, DMA mode
inline constexpr int kParameterMotorOffDelay = 2;    // in timer ticks
inline constexpr int kParameterSizeCode = 3;         // N: sectors are 128 << N bytes
inline constexpr int kParameterEndOfTrack = 4;       // EOT: the last sector number of a track
inline constexpr int kParameterGapLength = 5;        // gap for read and write
inline constexpr int kParameterDataLength = 6;       // data length when N is 0
inline constexpr int kParameterFormatGapLength = 7;  // gap for format
inline constexpr int kParameterFormatFillByte = 8;   // what the data of a new sector is filled with
inline constexpr int kParameterHeadSettle = 9;       // in milliseconds
inline constexpr int kParameterMotorStart = 10;      // in eighths of a second

struct DisketteParameters {
    std::uint8_t specify1;
    std::uint8_t specify2;
    std::uint8_t motorOffDelay;
    std::uint8_t sizeCode;
    std::uint8_t endOfTrack;
    std::uint8_t gapLength;
    std::uint8_t dataLength;
    std::uint8_t formatGapLength;
    std::uint8_t formatFillByte;
    std::uint8_t headSettle;
    std::uint8_t motorStart;
};

// The table the BIOS's own ROM holds, for 18 sectors of 512 bytes.
inline constexpr DisketteParameters kDefaultDisketteParameters = {0xDF, 0x02, 0x25, 0x02, 0x12, 0x1B,
                                                                  0xFF, 0x6C, 0xF6, 0x0F, 0x08};

DisketteParameters ReadDisketteParameters(const RealModeMemory& memory, FarPointer at);
void WriteDisketteParameters(RealModeMemory& memory, FarPointer at, const DisketteParameters& parameters);

// Bytes in a sector of size code N. The controller knows codes up to 7 (16 KiB); larger codes are
// taken as 7 so a wild table cannot ask for more than a track holds.
int SectorBytes(std::uint8_t sizeCode);

}  // namespace duvo::bios
