#pragma once

#include <cstdint>

namespace duvo::dos {

// What a DOS function returns in AX with the carry set: the DOS error numbers, exactly.
using DosError = std::uint16_t;

inline constexpr DosError kDosOk = 0;
inline constexpr DosError kDosInvalidFunction = 1;
inline constexpr DosError kDosFileNotFound = 2;
inline constexpr DosError kDosPathNotFound = 3;
inline constexpr DosError kDosTooManyOpenFiles = 4;
inline constexpr DosError kDosAccessDenied = 5;
inline constexpr DosError kDosInvalidHandle = 6;
inline constexpr DosError kDosInsufficientMemory = 8;
inline constexpr DosError kDosInvalidAccess = 12;
inline constexpr DosError kDosInvalidData = 13;
inline constexpr DosError kDosInvalidDrive = 15;
inline constexpr DosError kDosRemoveCurrentDirectory = 16;
inline constexpr DosError kDosNotSameDevice = 17;
inline constexpr DosError kDosNoMoreFiles = 18;
inline constexpr DosError kDosWriteProtected = 19;
inline constexpr DosError kDosUnknownUnit = 20;
inline constexpr DosError kDosNotReady = 21;
inline constexpr DosError kDosUnknownCommand = 22;
inline constexpr DosError kDosDataError = 23;  // CRC error
inline constexpr DosError kDosSeekError = 25;
inline constexpr DosError kDosUnknownMedia = 26;  // also: a boot sector no FAT volume can be read from
inline constexpr DosError kDosSectorNotFound = 27;
inline constexpr DosError kDosWriteFault = 29;
inline constexpr DosError kDosReadFault = 30;
inline constexpr DosError kDosGeneralFailure = 31;  // also: a FAT or directory that contradicts itself
inline constexpr DosError kDosSharingViolation = 32;
inline constexpr DosError kDosLockViolation = 33;
inline constexpr DosError kDosInvalidDiskChange = 34;
inline constexpr DosError kDosFileExists = 80;
inline constexpr DosError kDosCannotMake = 82;

}  // namespace duvo::dos
