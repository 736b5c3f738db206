#pragma once

#include <array>
#include <cstdint>

#include "platform/bios/bios.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"

namespace duvo::engine {

// The DPMI real-mode call structure, in its published 50-byte layout: EDI, ESI, EBP, a reserved
// dword, EBX, EDX, ECX, EAX, then the 16-bit flags, ES, DS, FS, GS, IP, CS, SP and SS. A request
// sets the fields it needs; the others keep what the last request left.
class RealModeCallFrame {
  public:
    static constexpr int kSize = 50;

    // Field offsets.
    static constexpr int kEdi = 0;
    static constexpr int kEsi = 4;
    static constexpr int kEbp = 8;
    static constexpr int kReserved = 12;
    static constexpr int kEbx = 16;
    static constexpr int kEdx = 20;
    static constexpr int kEcx = 24;
    static constexpr int kEax = 28;
    static constexpr int kFlags = 32;
    static constexpr int kEs = 34;
    static constexpr int kDs = 36;
    static constexpr int kFs = 38;
    static constexpr int kGs = 40;
    static constexpr int kIp = 42;
    static constexpr int kCs = 44;
    static constexpr int kSp = 46;
    static constexpr int kSs = 48;

    std::uint16_t Word(int offset) const;
    void SetWord(int offset, std::uint16_t value);
    std::uint32_t Dword(int offset) const;
    void SetDword(int offset, std::uint32_t value);

    // The registers real-mode code sees: the low halves of the 32-bit fields and the 16-bit ones.
    bios::Registers registers() const;
    // Writes the low halves back; the upper halves are the host's and stay as they are.
    void setRegisters(const bios::Registers& registers);

    void SetStack(bios::FarPointer top);
    void SetEntry(bios::FarPointer entry);

    const std::array<std::uint8_t, kSize>& bytes() const { return bytes_; }

  private:
    std::array<std::uint8_t, kSize> bytes_{};
};

// Sets the upper halves of the seven general register fields to `upper` and clears the carry.
void ClearCallFrame(RealModeCallFrame& frame, std::uint16_t upper);

// DPMI 0300h: interrupt `vector` in real mode with the frame's registers, which come back changed.
// When nothing stands at the vector the frame stays as it was and the result is false (the DPMI
// host's failure, which callers do not test).
bool SimulateRealModeInterrupt(bios::Bios& bios, std::uint8_t vector, RealModeCallFrame& frame);
// DPMI 0301h: the procedure at the frame's CS:IP, returning with a far return.
bool CallRealModeProcedure(bios::Bios& bios, RealModeCallFrame& frame);
// DPMI 0302h: the procedure at CS:IP entered as an interrupt handler. The flags word this leaves on
// the real-mode stack is of no consequence, so here it is 0301h.
bool CallRealModeInterruptProcedure(bios::Bios& bios, RealModeCallFrame& frame);

}  // namespace duvo::engine
