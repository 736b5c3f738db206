/*
 * Keeps handlers in a map keyed by linear address, so any segment:offset pair naming the same byte
 * finds the same handler; Interrupt reads the vector from memory on each call and goes through
 * Call.
 */
#include "platform/bios/interrupt_dispatcher.h"

#include <utility>

#include "platform/bios/interrupt_vector_table.h"

namespace duvo::bios {

void InterruptDispatcher::Register(FarPointer at, InterruptHandler handler) {
    handlers_[at.Linear()] = std::move(handler);
}

void InterruptDispatcher::Unregister(FarPointer at) {
    handlers_.erase(at.Linear());
}

bool InterruptDispatcher::Call(FarPointer at, Registers& registers) const {
    const auto found = handlers_.find(at.Linear());
    // An empty function registered at the address counts as nothing there, so it is never invoked.
    if (found == handlers_.end() || !found->second) {
        registers.setCarry(true);
        return false;
    }
    // A copy, so a handler may unhook itself (or anything else) while it runs.
    const InterruptHandler handler = found->second;
    handler(registers);
    return true;
}

bool InterruptDispatcher::Interrupt(std::uint8_t vector, Registers& registers) const {
    return Call(GetVector(memory_, vector), registers);
}

}  // namespace duvo::bios
