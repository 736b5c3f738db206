// Interrupt 25h: absolute disk read.
#include "platform/dos/dos_interrupts.h"

namespace duvo::dos {

namespace {

// CX = FFFFh: DS:BX points to a packet (first sector dword, count word, buffer far pointer) for
// volumes whose sectors a word cannot number.
constexpr std::uint16_t kPacketForm = 0xFFFF;

}  // namespace

void ServeInterrupt25(Dos& dos, bios::Bios& bios, bios::Registers& registers) {
    const int drive = registers.al();
    const bios::FarPointer at{registers.ds, registers.bx};
    std::uint32_t first = registers.dx;
    std::uint32_t count = registers.cx;
    bios::FarPointer buffer = at;
    if (registers.cx == kPacketForm) {
        const bios::RealModeMemory& memory = bios.memory();
        first = memory.ReadDword(at.Linear());
        count = memory.ReadWord(at.Linear() + 4);
        buffer = memory.ReadFarPointer(at.Linear() + 6);
    }
    Finish(registers, dos.AbsoluteRead(drive, first, count, buffer));
}

}  // namespace duvo::dos
