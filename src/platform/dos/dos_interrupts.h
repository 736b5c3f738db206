#pragma once

#include <string>

#include "platform/bios/bios.h"
#include "platform/bios/registers.h"
#include "platform/dos/api/dos_error.h"
#include "platform/dos/dos.h"

namespace duvo::dos {

// The real-mode faces of DOS, as docs/dos-interrupts.md lists them. Failures set the carry and
// put the DOS error in AX.
void ServeInterrupt21(Dos& dos, bios::Bios& bios, bios::Registers& registers);
void ServeGenericIoctl(Dos& dos, bios::Bios& bios, bios::Registers& registers);
void ServeInterrupt25(Dos& dos, bios::Bios& bios, bios::Registers& registers);
void ServeMultiplex(Dos& dos, bios::Registers& registers);

// Writes the drive's parameter block into DOS's data block; where it lies.
bios::FarPointer WriteDriveParameterBlock(bios::RealModeMemory& memory, std::uint16_t dataSegment, int drive,
                                          const fat::BootParameters& parameters);
// Where the media byte lies in a drive parameter block.
inline constexpr std::uint16_t kDriveParameterMediaByte = 0x17;

// BL, which the BIOS layer's registers do not name.
inline std::uint8_t Bl(const bios::Registers& registers) {
    return static_cast<std::uint8_t>(registers.bx);
}

inline void Succeed(bios::Registers& registers) {
    registers.setCarry(false);
}

inline void Fail(bios::Registers& registers, DosError error) {
    registers.ax = error;
    registers.setCarry(true);
}

inline void Finish(bios::Registers& registers, DosError error) {
    if (error == kDosOk) {
        Succeed(registers);
    } else {
        Fail(registers, error);
    }
}

// A string real-mode code passes by address, up to its zero (at most `limit` characters).
std::string ReadAsciiz(const bios::RealModeMemory& memory, bios::FarPointer at, std::size_t limit = 128);

}  // namespace duvo::dos
