#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/dos/fat/boot_parameters.h"
#include "platform/floppy/drive_kind.h"

namespace duvo::dos {

// The device parameter block of generic IOCTL 440Dh, minor code 60h (get device parameters).
inline constexpr int kDeviceParametersSpecial = 0;     // bit 0 clear: the drive's defaults
inline constexpr int kDeviceParametersType = 1;        // device type
inline constexpr int kDeviceParametersAttributes = 2;  // word; bit 0: not removable
inline constexpr int kDeviceParametersCylinders = 4;   // word
inline constexpr int kDeviceParametersMediaType = 6;
inline constexpr int kDeviceParametersBpb = 7;  // the BPB, as in a boot sector from byte 11 on
inline constexpr std::uint8_t kSpecialCurrentMedium = 0x01;

// Device types DOS gives.
inline constexpr std::uint8_t kDeviceType360 = 0;    // 320/360 KB 5.25"
inline constexpr std::uint8_t kDeviceType1200 = 1;   // 1.2 MB 5.25"
inline constexpr std::uint8_t kDeviceType720 = 2;    // 720 KB 3.5"
inline constexpr std::uint8_t kDeviceTypeFixed = 5;  // fixed disk
inline constexpr std::uint8_t kDeviceType1440 = 7;   // 1.44 MB and 2.88 MB 3.5"

inline constexpr std::uint16_t kAttributeNotRemovable = 0x0001;

// A drive kind's default parameters: what DOS says of the drive whatever disk is in it.
struct DefaultDeviceParameters {
    std::uint8_t deviceType;
    std::uint16_t cylinders;
    fat::BootParameters bpb;
};

const DefaultDeviceParameters& DefaultParametersOf(floppy::DriveKind kind);

// Writes device type, attributes, cylinders, media type and the BPB into the block at `block`.
void WriteDeviceParameters(bios::RealModeMemory& memory, bios::FarPointer block, std::uint8_t deviceType,
                           std::uint16_t attributes, std::uint16_t cylinders, const fat::BootParameters& bpb);

}  // namespace duvo::dos
