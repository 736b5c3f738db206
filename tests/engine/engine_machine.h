#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/disk_engine.h"
#include "engine/engine_block.h"
#include "engine/engine_module.h"
#include "engine/fake_dos.h"
#include "platform/bios/bios.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"
#include "platform/floppy/floppy_drive.h"

namespace duvo::engine::fixtures {

// A machine with the DiskEngine loaded into an arena, called the real-mode way (at the entry points of
// its operation table). Unit 0 is a 1.44 meg drive with a formatted 1.44 meg disk, unit 1 one with a
// formatted 21-sector (DMF) disk; every sector starts with its cylinder, head and record. The fake
// DOS, unless left out, knows A: and B: and has D: on unit 2.
struct EngineMachine {
    static constexpr bios::FarPointer kBuffer{0x5000, 0x0000};
    static constexpr std::uint8_t kDmfSectors = 21;

    floppy::FloppyDrive driveA{floppy::DriveKind::k1440};
    floppy::FloppyDrive driveB{floppy::DriveKind::k1440};
    bios::Bios bios{{&driveA, &driveB, nullptr, nullptr}};
    std::optional<FakeDos> dos;
    std::uint16_t arena = 0;
    std::optional<DiskEngine> engine;

    explicit EngineMachine(bool withDos = true);

    // Runs an operation with these registers; the registers it returned.
    bios::Registers Call(Operation operation, bios::Registers registers = {});
    // An interrupt 13h request on kBuffer (CH cylinder, CL sector, DH head, DL unit, AL count).
    static bios::Registers DiskRequest(std::uint8_t function, std::uint8_t unit, int cylinder, int head,
                                       int sector, int count);

    EngineModule Module() { return EngineModule(bios, arena); }
    std::uint8_t Field(BlockField field) { return Module().Field(field); }
    void SetField(BlockField field, std::uint8_t value) { Module().SetField(field, value); }
    // The table vector 1Eh points to now.
    std::uint8_t TableByte(int index) { return Module().TableByte(index); }
    void SetTableByte(int index, std::uint8_t value) { Module().SetTableByte(index, value); }
    bios::FarPointer Vector(std::uint8_t vector) { return Module().Vector(vector); }
    std::vector<std::uint8_t> ArenaBytes(std::uint16_t offset, std::size_t count) const;

    // The cylinder, head and record stamped at the start of the `index`th sector in kBuffer.
    std::vector<int> PlaceInBuffer(int index) const;
};

}  // namespace duvo::engine::fixtures
