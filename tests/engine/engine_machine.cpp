/*
 * Sets up the EngineMachine fixture. Drive A gets a formatted high-density disk of 18 sectors per
 * track and drive B one of kDmfSectors. The optional fake DOS maps drives 0, 1 and 3 to BIOS units
 * 0, 1 and 2. The engine is loaded into a 5120-byte arena of conventional memory. Call runs an
 * operation at arena:entry through the dispatcher and returns the registers it left behind.
 */
#include "engine/engine_machine.h"

#include "platform/bios/diskette_machine.h"

namespace duvo::engine::fixtures {

EngineMachine::EngineMachine(bool withDos) {
    driveA.Insert(bios::fixtures::FormattedDisk(floppy::Density::High, 18));
    driveB.Insert(bios::fixtures::FormattedDisk(floppy::Density::High, kDmfSectors));
    if (withDos) {
        dos.emplace(bios);
        dos->drives[0] = {.biosUnit = 0};
        dos->drives[1] = {.biosUnit = 1, .sectorsPerTrack = kDmfSectors};
        dos->drives[3] = {.biosUnit = 2};
    }
    // A failed allocation leaves the arena at segment 0.
    arena = bios.conventionalMemory().Allocate(5120).value_or(0);
    engine.emplace(bios, arena);
}

bios::Registers EngineMachine::Call(Operation operation, bios::Registers registers) {
    bios.dispatcher().Call({arena, EntryPointOf(operation)}, registers);
    return registers;
}

// Builds an interrupt 13h request: AH function, AL count, CH cylinder, CL sector, DH head, DL
// unit, and ES:BX the fixed buffer. Each value is truncated to 8 bits.
bios::Registers EngineMachine::DiskRequest(std::uint8_t function, std::uint8_t unit, int cylinder, int head,
                                           int sector, int count) {
    bios::Registers registers;
    registers.setAh(function);
    registers.setAl(static_cast<std::uint8_t>(count));
    registers.setCh(static_cast<std::uint8_t>(cylinder));
    registers.setCl(static_cast<std::uint8_t>(sector));
    registers.setDh(static_cast<std::uint8_t>(head));
    registers.setDl(unit);
    registers.es = kBuffer.segment;
    registers.bx = kBuffer.offset;
    return registers;
}

std::vector<std::uint8_t> EngineMachine::ArenaBytes(std::uint16_t offset, std::size_t count) const {
    std::vector<std::uint8_t> bytes(count);
    bios.memory().ReadBlock(bios::FarPointer{arena, offset}.Linear(), bytes);
    return bytes;
}

std::vector<int> EngineMachine::PlaceInBuffer(int index) const {
    // Returns the first three bytes of the 512-byte slot at `index` in the buffer.
    const std::uint32_t start = kBuffer.Linear() + static_cast<std::uint32_t>(index * 512);
    return {bios.memory().ReadByte(start), bios.memory().ReadByte(start + 1),
            bios.memory().ReadByte(start + 2)};
}

}  // namespace duvo::engine::fixtures
