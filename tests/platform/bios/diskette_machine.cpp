/*
 * Provides the fixtures shared by the BIOS diskette tests. FormattedDisk builds a disk in which
 * every sector carries its own address in its first bytes. DisketteMachine issues INT 13h through
 * its Bios with ES:BX set to kBuffer. It can then read or fill that buffer in emulated memory, or
 * patch the diskette parameter table.
 */
#include "platform/bios/diskette_machine.h"

#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::bios::fixtures {

// Each track gets records 1 to sectorsPerTrack in order, all with size code 2, which means 512
// bytes (128 << 2).
floppy::Medium FormattedDisk(floppy::Density density, int sectorsPerTrack) {
    floppy::Medium medium(density);
    for (int cylinder = 0; cylinder < kTestCylinders; ++cylinder) {
        for (int head = 0; head < floppy::Medium::kHeads; ++head) {
            floppy::Track& track = medium.At(cylinder, head);
            track.formatted = true;
            track.density = density;
            for (int record = 1; record <= sectorsPerTrack; ++record) {
                floppy::Sector sector;
                sector.id = {static_cast<std::uint8_t>(cylinder), static_cast<std::uint8_t>(head),
                             static_cast<std::uint8_t>(record), 2};
                // Each sector is first filled with kTestFill, then its first three bytes are
                // overwritten with cylinder, head and record. PlaceInBuffer reads these three
                // bytes back.
                sector.data.assign(512, kTestFill);
                sector.data[0] = static_cast<std::uint8_t>(cylinder);
                sector.data[1] = static_cast<std::uint8_t>(head);
                sector.data[2] = static_cast<std::uint8_t>(record);
                track.sectors.push_back(sector);
            }
        }
    }
    return medium;
}

// Loads the registers as a diskette call expects them: AH is the function, AL the count, CH the
// cylinder, CL the sector, DH the head, DL the unit, and ES:BX the buffer. After the interrupt it
// returns the registers, which hold the status in AH and the carry flag.
Registers DisketteMachine::Int13(std::uint8_t function, std::uint8_t unit, int cylinder, int head, int sector,
                                 int count) {
    Registers registers;
    registers.setAh(function);
    registers.setAl(static_cast<std::uint8_t>(count));
    registers.setCh(static_cast<std::uint8_t>(cylinder));
    registers.setCl(static_cast<std::uint8_t>(sector));
    registers.setDh(static_cast<std::uint8_t>(head));
    registers.setDl(unit);
    registers.es = kBuffer.segment;
    registers.bx = kBuffer.offset;
    bios.Interrupt(kVectorDiskette, registers);
    return registers;
}

void DisketteMachine::PatchTable(int offset, std::uint8_t value) {
    // Reads vector 1Eh again on every call, so the patch lands in whichever table the vector
    // points at at that moment.
    bios.memory().WriteByte(GetVector(bios.memory(), kVectorDisketteParameters).Linear() + offset, value);
}

SectorPlace DisketteMachine::PlaceInBuffer(int index, int sectorBytes) const {
    // Index 2 with 512-byte sectors starts 1024 bytes past 0x20000, the linear address of kBuffer.
    const std::uint32_t start = kBuffer.Linear() + static_cast<std::uint32_t>(index * sectorBytes);
    const RealModeMemory& memory = bios.memory();
    return {memory.ReadByte(start), memory.ReadByte(start + 1), memory.ReadByte(start + 2)};
}

std::vector<std::uint8_t> DisketteMachine::BufferBytes(std::size_t count) const {
    std::vector<std::uint8_t> bytes(count);
    // Copies count bytes from the start of kBuffer.
    bios.memory().ReadBlock(kBuffer.Linear(), bytes);
    return bytes;
}

void DisketteMachine::FillBuffer(const std::vector<std::uint8_t>& bytes) {
    // Writes from the start of kBuffer, where the next Int13 takes its write data or its format
    // fields.
    bios.memory().WriteBlock(kBuffer.Linear(), bytes);
}

}  // namespace duvo::bios::fixtures
