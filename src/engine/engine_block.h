#pragma once

#include <cstdint>

namespace duvo::engine {

// The EngineBlock: the area at the start of the module that the host and the engine share. Its
// bytes are the interface, so it is described by offsets; multi-byte values are little-endian.

// The operations, by their place in the operation table. The host finds an operation by its place,
// so every entry keeps its place, used or not.
enum class Operation : std::uint8_t {
    kProbeBiosUnit = 0,
    kQueryDriveKind = 1,
    kZeroBuffer = 2,
    kBiosCall = 3,
    kBiosCallRetry = 4,
    kFormatTrack = 5,
    kBiosCallSized = 6,
    kBiosCallRaw = 7,
    kSetTrackAddress = 8,
    kInstallEotGuard = 9,
    kRemoveEotGuard = 10,
    kLockDrive = 11,
    kUnlockDrive = 12,
    kNoOperation1 = 13,
    kNoOperation2 = 14,
};
inline constexpr int kOperationCount = 15;

constexpr std::uint16_t OperationTableEntry(Operation operation) {
    return static_cast<std::uint16_t>(2 * static_cast<int>(operation));
}

// Word fields after the operation table: where things lie in the module.
inline constexpr std::uint16_t kListLocator = 30;            // the AddressFieldList
inline constexpr std::uint16_t kParameterBlockLocator = 32;  // the private DOS device parameter block
inline constexpr std::uint16_t kTableCopyLocator = 34;       // the private diskette parameter table

// The byte fields, in order.
enum class BlockField : std::uint16_t {
    kBiosUnit = 36,         // ProbeBiosUnit's result; kUnknownBiosUnit when no request was seen
    kDriveKind = 37,        // QueryDriveKind's result, 0..4
    kSectorsPerTrack = 38,  // end-of-track of BiosCall and BiosCallRetry is this + 1
    kFormatGap = 39,
    kFillByte = 40,
    kSizeCode = 41,
    kHead = 42,
    kCylinder = 43,
    kFormatUnit = 44,
    kProbeDrive = 209,  // DOS drive number of the last probe that went through DOS
};
inline constexpr std::uint16_t kWorkingStorage = 45;  // 4 bytes of engine scratch

inline constexpr std::uint16_t kAddressFieldList = 49;
inline constexpr int kAddressFieldCount = 40;
inline constexpr int kAddressFieldBytes = 4;  // cylinder, head, sector number, size code
inline constexpr std::uint16_t kEngineBlockSize = 210;

inline constexpr std::uint8_t kUnknownBiosUnit = 0xFF;
inline constexpr std::uint8_t kShippedSizeCode = 2;  // every list entry leaves the factory as 0, 0, 0, 2

// The byte `field` (0..3) of list entry `index` (0..39), from the start of the module.
constexpr std::uint16_t AddressFieldByte(int index, int field) {
    return static_cast<std::uint16_t>(kAddressFieldList + index * kAddressFieldBytes + field);
}
inline constexpr int kFieldCylinder = 0;
inline constexpr int kFieldHead = 1;
inline constexpr int kFieldSector = 2;
inline constexpr int kFieldSizeCode = 3;

}  // namespace duvo::engine
