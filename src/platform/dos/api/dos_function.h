#pragma once

#include <cstdint>

namespace duvo::dos {

// The numbers real-mode code asks DOS by: its interrupts, the interrupt 21h functions and their
// subfunctions, the generic IOCTL requests and the multiplex functions. DOS serves them and the
// engine asks with them, both from this one table.

// Interrupts.
inline constexpr std::uint8_t kVectorDos = 0x21;
inline constexpr std::uint8_t kVectorAbsoluteRead = 0x25;
inline constexpr std::uint8_t kVectorMultiplex = 0x2F;

// Interrupt 21h functions (AH).
inline constexpr std::uint8_t kFunctionAllocationInformation = 0x1C;
inline constexpr std::uint8_t kFunctionSetVector = 0x25;
inline constexpr std::uint8_t kFunctionGetVersion = 0x30;
inline constexpr std::uint8_t kFunctionDriveParameterBlock = 0x32;
inline constexpr std::uint8_t kFunctionGetVector = 0x35;
inline constexpr std::uint8_t kFunctionFreeSpace = 0x36;
inline constexpr std::uint8_t kFunctionChangeDirectory = 0x3B;
inline constexpr std::uint8_t kFunctionIoctl = 0x44;
inline constexpr std::uint8_t kFunctionMediaId = 0x69;
inline constexpr std::uint8_t kFunctionLongNames = 0x71;
inline constexpr std::uint8_t kFunctionFat32 = 0x73;

// Their subfunctions (AL).
inline constexpr std::uint8_t kIoctlGenericBlock = 0x0D;       // of 44h
inline constexpr std::uint8_t kMediaIdGet = 0x00;              // of 69h
inline constexpr std::uint8_t kMediaIdSet = 0x01;              // of 69h
inline constexpr std::uint8_t kLongNamesResetDrive = 0x0D;     // of 71h
inline constexpr std::uint8_t kFat32ExtendedFreeSpace = 0x03;  // of 73h

// A function and its subfunction as AX carries them.
constexpr std::uint16_t FunctionAx(std::uint8_t function, std::uint8_t subfunction) {
    return static_cast<std::uint16_t>(function << 8 | subfunction);
}
inline constexpr std::uint16_t kGenericIoctl = FunctionAx(kFunctionIoctl, kIoctlGenericBlock);      // 440Dh
inline constexpr std::uint16_t kResetDrive = FunctionAx(kFunctionLongNames, kLongNamesResetDrive);  // 710Dh

// Generic IOCTL for block devices: CH the category, CL the request.
inline constexpr std::uint8_t kIoctlCategoryDisk = 0x08;
inline constexpr std::uint8_t kIoctlGetDeviceParameters = 0x60;
inline constexpr std::uint8_t kIoctlLockPhysicalVolume = 0x4B;
inline constexpr std::uint8_t kIoctlUnlockPhysicalVolume = 0x6B;

// A disk request as CX carries it.
constexpr std::uint16_t DiskIoctlCx(std::uint8_t request) {
    return static_cast<std::uint16_t>(kIoctlCategoryDisk << 8 | request);
}

// Interrupt 2Fh multiplex functions (AX).
inline constexpr std::uint16_t kMultiplexBeginCriticalSection = 0x1681;
inline constexpr std::uint16_t kMultiplexEndCriticalSection = 0x1682;
inline constexpr std::uint16_t kMultiplexDiskCache = 0x4A10;

// The disk cache's functions (BX), and the signatures of its installation check: the caller's in
// CX, the cache's answer in AX.
inline constexpr std::uint16_t kCacheInstallationCheck = 0x0000;
inline constexpr std::uint16_t kCacheCommit = 0x0001;
inline constexpr std::uint16_t kCacheReset = 0x0002;
inline constexpr std::uint16_t kCacheDriveStatus = 0x0003;
inline constexpr std::uint16_t kCacheCallerSignature = 0xEBAB;
inline constexpr std::uint16_t kCacheSignature = 0xBABE;

// Drive status (0003h): the requests (DL), and the bits of the status it answers with (DL).
inline constexpr std::uint8_t kCacheGetStatus = 0x00;
inline constexpr std::uint8_t kCacheReadOn = 0x01;
inline constexpr std::uint8_t kCacheReadOff = 0x02;
inline constexpr std::uint8_t kCacheWriteOn = 0x03;
inline constexpr std::uint8_t kCacheWriteOff = 0x04;
inline constexpr std::uint8_t kCacheReadIsOff = 0x80;
inline constexpr std::uint8_t kCacheWriteIsOff = 0x40;

}  // namespace duvo::dos
