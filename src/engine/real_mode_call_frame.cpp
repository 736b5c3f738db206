/*
 * Keeps a 50-byte DPMI real-mode call structure as little-endian bytes and runs requests against
 * it. registers() copies the low words of the register fields and the 16-bit fields into a
 * bios::Registers. A BIOS interrupt or far call then works on that copy. setRegisters() writes the
 * low words back only when the call succeeded. Neither method touches the upper words of the
 * 32-bit fields; ClearCallFrame sets those, and SetStack and SetEntry fill SS:SP and CS:IP.
 */
#include "engine/real_mode_call_frame.h"

#include "platform/base/byte_order.h"

namespace duvo::engine {

namespace {

// The seven general register fields, whose upper halves ClearCallFrame sets.
constexpr int kGeneralRegisters[] = {
    RealModeCallFrame::kEdi, RealModeCallFrame::kEsi, RealModeCallFrame::kEbp, RealModeCallFrame::kEbx,
    RealModeCallFrame::kEdx, RealModeCallFrame::kEcx, RealModeCallFrame::kEax,
};

}  // namespace

// Reads two bytes starting at a field offset, low byte first; for example, kFlags = 32 yields
// bytes[32] | bytes[33] << 8.
std::uint16_t RealModeCallFrame::Word(int offset) const {
    return base::LoadLe16(bytes_, static_cast<std::size_t>(offset));
}

void RealModeCallFrame::SetWord(int offset, std::uint16_t value) {
    base::StoreLe16(bytes_, static_cast<std::size_t>(offset), value);
}

// Reads four bytes. For kEax = 28 it spans bytes 28 to 31: the low word at 28 that registers()
// sees and the upper word at 30 that ClearCallFrame sets.
std::uint32_t RealModeCallFrame::Dword(int offset) const {
    return base::LoadLe32(bytes_, static_cast<std::size_t>(offset));
}

void RealModeCallFrame::SetDword(int offset, std::uint32_t value) {
    base::StoreLe32(bytes_, static_cast<std::size_t>(offset), value);
}

// The low half of a 32-bit field is its first word.
bios::Registers RealModeCallFrame::registers() const {
    // Only these ten fields are taken, so FS, GS, CS:IP and SS:SP never reach the real-mode
    // registers through this copy.
    bios::Registers registers;
    registers.ax = Word(kEax);
    registers.bx = Word(kEbx);
    registers.cx = Word(kEcx);
    registers.dx = Word(kEdx);
    registers.si = Word(kEsi);
    registers.di = Word(kEdi);
    registers.bp = Word(kEbp);
    registers.es = Word(kEs);
    registers.ds = Word(kDs);
    registers.flags = Word(kFlags);
    return registers;
}

void RealModeCallFrame::setRegisters(const bios::Registers& registers) {
    SetWord(kEax, registers.ax);
    SetWord(kEbx, registers.bx);
    SetWord(kEcx, registers.cx);
    SetWord(kEdx, registers.dx);
    SetWord(kEsi, registers.si);
    SetWord(kEdi, registers.di);
    SetWord(kEbp, registers.bp);
    SetWord(kEs, registers.es);
    SetWord(kDs, registers.ds);
    SetWord(kFlags, registers.flags);
}

// The calls in this file do not read SS and SP back; they only sit in the structure's bytes.
void RealModeCallFrame::SetStack(bios::FarPointer top) {
    SetWord(kSs, top.segment);
    SetWord(kSp, top.offset);
}

void RealModeCallFrame::SetEntry(bios::FarPointer entry) {
    SetWord(kCs, entry.segment);
    SetWord(kIp, entry.offset);
}

// field + 2 is the upper word of each 32-bit register, so kEax at 28 becomes 30. The reserved
// dword at 12 is not in the list and keeps its bytes. The flags word is read, masked and stored
// back, so every other flag bit survives.
void ClearCallFrame(RealModeCallFrame& frame, std::uint16_t upper) {
    for (int field : kGeneralRegisters) frame.SetWord(field + 2, upper);
    const std::uint16_t flags = frame.Word(RealModeCallFrame::kFlags);
    frame.SetWord(RealModeCallFrame::kFlags,
                  static_cast<std::uint16_t>(flags & ~bios::Registers::kCarryFlag));
}

// Works on a copy, so a vector with nothing behind it returns false and leaves the frame exactly
// as it was.
bool SimulateRealModeInterrupt(bios::Bios& bios, std::uint8_t vector, RealModeCallFrame& frame) {
    bios::Registers registers = frame.registers();
    if (!bios.Interrupt(vector, registers)) return false;
    frame.setRegisters(registers);
    return true;
}

bool CallRealModeProcedure(bios::Bios& bios, RealModeCallFrame& frame) {
    bios::Registers registers = frame.registers();
    // The entry is whatever CS (offset 44) and IP (offset 42) hold, as SetEntry or an earlier
    // request left them.
    const bios::FarPointer entry{frame.Word(RealModeCallFrame::kCs), frame.Word(RealModeCallFrame::kIp)};
    if (!bios.dispatcher().Call(entry, registers)) return false;
    frame.setRegisters(registers);
    return true;
}

bool CallRealModeInterruptProcedure(bios::Bios& bios, RealModeCallFrame& frame) {
    return CallRealModeProcedure(bios, frame);
}

}  // namespace duvo::engine
