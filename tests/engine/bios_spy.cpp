/*
 * Installs BiosSpy as the interrupt 13h handler in three steps. It saves the current diskette
 * vector, registers a handler at a fixed far address with the dispatcher, and then points the
 * vector there. Each request is recorded together with the diskette parameter table that vector
 * 1Eh points to at that moment. The request is then either passed to the saved handler or answered
 * from the scripted statuses.
 */
#include "engine/bios_spy.h"

#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine::fixtures {

namespace {
constexpr bios::FarPointer kSpyEntry{0x0060, 0x0000};
}

BiosSpy::BiosSpy(bios::Bios& bios) : saved_(bios::GetVector(bios.memory(), bios::kVectorDiskette)) {
    bios.dispatcher().Register(kSpyEntry, [this, &bios](bios::Registers& registers) {
        const bios::FarPointer table = bios::GetVector(bios.memory(), bios::kVectorDisketteParameters);
        seen.push_back({registers, bios::ReadDisketteParameters(bios.memory(), table)});
        if (answers.empty()) {
            // The function is read before the call, because the served request leaves its status
            // in AH.
            const std::uint8_t function = registers.ah();
            bios.dispatcher().Call(saved_, registers);
            if (afterEach) afterEach(function);
            return;
        }
        registers.setAh(answers.front());
        // A nonzero scripted status also sets carry, as a failing BIOS call does.
        registers.setCarry(answers.front() != 0);
        answers.pop_front();
    });
    bios::SetVector(bios.memory(), bios::kVectorDiskette, kSpyEntry);
}

std::vector<std::uint8_t> BiosSpy::Functions() const {
    std::vector<std::uint8_t> functions;
    for (const SeenRequest& request : seen) functions.push_back(request.registers.ah());
    return functions;
}

}  // namespace duvo::engine::fixtures
