#include "engine/engine_operations.h"
#include "engine/real_mode_requests.h"

namespace duvo::engine {

namespace {

// The device parameter block of DOS's get device parameters.
inline constexpr std::uint16_t kSpecialFunctions = 0;  // 0: the drive's default parameters
inline constexpr std::uint16_t kDeviceType = 1;
inline constexpr std::uint16_t kDefaultSectorsPerTrack = 20;  // in the BPB

struct DeviceTypeKind {
    std::uint8_t deviceType;
    std::uint8_t driveKind;
};

inline constexpr DeviceTypeKind kDeviceTypeKinds[] = {
    {0, 0},  // 320/360 KB 5.25": 360 k drive
    {2, 1},  // 720 KB 3.5": 720 k drive
    {1, 2},  // 1.2 MB 5.25": 1.2 meg drive
};

// Every other device type is a 3.5" high-density drive, told apart by its default track.
inline constexpr std::uint16_t kExtraDensitySectorsPerTrack = 36;
inline constexpr std::uint8_t k1440Kind = 3;
inline constexpr std::uint8_t k2880Kind = 4;

std::uint8_t DriveKindOf(std::uint8_t deviceType, std::uint16_t defaultSectorsPerTrack) {
    for (const DeviceTypeKind& row : kDeviceTypeKinds) {
        if (row.deviceType == deviceType) return row.driveKind;
    }
    return defaultSectorsPerTrack == kExtraDensitySectorsPerTrack ? k2880Kind : k1440Kind;
}

}  // namespace

// DOS's answer is not tested: a failed request leaves the block as the last one left it (all zero
// before the first, which reads as a 360 k drive).
void QueryDriveKind(EngineModule& engine, bios::Registers& registers) {
    BeginCriticalSection(engine);
    engine.SetByte(kDeviceParameterBlock + kSpecialFunctions, 0);
    bios::Registers request;
    request.ax = dos::kGenericIoctl;
    request.cx = dos::DiskIoctlCx(dos::kIoctlGetDeviceParameters);
    request.bx = static_cast<std::uint8_t>(registers.dl() + 1);
    request.ds = engine.segment();
    request.dx = kDeviceParameterBlock;
    engine.Interrupt(dos::kVectorDos, request);

    const std::uint8_t kind = DriveKindOf(engine.Byte(kDeviceParameterBlock + kDeviceType),
                                          engine.Word(kDeviceParameterBlock + kDefaultSectorsPerTrack));
    engine.SetField(BlockField::kDriveKind, kind);
    EndCriticalSection(engine);
}

}  // namespace duvo::engine
