#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"

namespace duvo::bios {

// The operands of an interrupt 13h diskette request, as the registers carry them.
struct DisketteRequest {
    std::uint8_t unit;       // DL
    std::uint8_t head;       // DH; the drive's head select takes bit 0, the ID compare all of it
    std::uint16_t cylinder;  // CH, with CL bits 6-7 as bits 8-9
    std::uint8_t sector;     // CL bits 0-5: the first sector, or sectors per track for 18h
    std::uint8_t count;      // AL
    FarPointer buffer;       // ES:BX

    static DisketteRequest From(const Registers& registers) {
        return {
            .unit = registers.dl(),
            .head = registers.dh(),
            .cylinder = static_cast<std::uint16_t>(registers.ch() | (registers.cl() & 0xC0) << 2),
            .sector = static_cast<std::uint8_t>(registers.cl() & 0x3F),
            .count = registers.al(),
            .buffer = {registers.es, registers.bx},
        };
    }

    int PhysicalHead() const { return head & 1; }
};

}  // namespace duvo::bios
