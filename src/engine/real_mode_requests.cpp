/*
 * Sends DOS and multiplex requests through the engine's interrupt path. Each builds fresh
 * registers, sets the function in AX or in AH and AL, and issues the interrupt; only DosGetVector
 * reads a result back.
 */
#include "engine/real_mode_requests.h"

namespace duvo::engine {

namespace {

// Only AX is set, and the multiplex answer is not read.
void Multiplex(EngineModule& engine, std::uint16_t function) {
    bios::Registers registers;
    registers.ax = function;
    engine.Interrupt(dos::kVectorMultiplex, registers);
}

}  // namespace

void BeginCriticalSection(EngineModule& engine) {
    Multiplex(engine, dos::kMultiplexBeginCriticalSection);
}

void EndCriticalSection(EngineModule& engine) {
    Multiplex(engine, dos::kMultiplexEndCriticalSection);
}

void DosSetVector(EngineModule& engine, std::uint8_t vector, bios::FarPointer target) {
    bios::Registers registers;
    registers.setAh(dos::kFunctionSetVector);
    registers.setAl(vector);
    registers.ds = target.segment;
    registers.dx = target.offset;
    engine.Interrupt(dos::kVectorDos, registers);
}

bios::FarPointer DosGetVector(EngineModule& engine, std::uint8_t vector) {
    bios::Registers registers;
    registers.setAh(dos::kFunctionGetVector);
    registers.setAl(vector);
    engine.Interrupt(dos::kVectorDos, registers);
    // Function 35h answers in ES:BX, returned as segment and offset.
    return {registers.es, registers.bx};
}

}  // namespace duvo::engine
