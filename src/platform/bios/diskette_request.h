#pragma once

#include <cstdint>

#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"

namespace duvo::bios {

// The operands of a read, write, verify or format request, as the registers carry them. A diskette
// has no cylinder past 255, so the whole of CL is the record the controller looks for (CL bits 6-7
// are cylinder bits for fixed disks only): records up to FFh can be asked for.
struct DisketteRequest {
    std::uint8_t unit;      // DL
    std::uint8_t head;      // DH; the drive's head select takes bit 0, the ID compare all of it
    std::uint8_t cylinder;  // CH
    std::uint8_t sector;    // CL: the first record
    std::uint8_t count;     // AL: sectors, or address fields for format
    FarPointer buffer;      // ES:BX

    static DisketteRequest From(const Registers& registers) {
        return {
            .unit = registers.dl(),
            .head = registers.dh(),
            .cylinder = registers.ch(),
            .sector = registers.cl(),
            .count = registers.al(),
            .buffer = {registers.es, registers.bx},
        };
    }

    int PhysicalHead() const { return head & 1; }
};

}  // namespace duvo::bios
