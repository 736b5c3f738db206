#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/bios/far_pointer.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/bios/registers.h"

namespace duvo::bios {

// Native code standing at a far address: it takes the registers and returns them changed.
using InterruptHandler = std::function<void(Registers&)>;

// Runs interrupts the real-mode way: the vector in memory says where to go, and whatever handler
// stands at that address runs. A hook saves the vector, registers its handler at an address of its
// own and writes the vector; it chains by calling the saved address with the registers as it got
// them; writing the saved vector back unhooks it.
class InterruptDispatcher {
  public:
    explicit InterruptDispatcher(const RealModeMemory& memory) : memory_(memory) {}

    // Places a handler at an address (the linear address counts: 0040:0010 is 0000:0410). A handler
    // already there is replaced.
    void Register(FarPointer at, InterruptHandler handler);
    void Unregister(FarPointer at);

    // Calls the handler at an address. With nothing there the carry is set, the registers are left
    // as they were otherwise, and the result is false: a jump into nowhere is reported, not taken.
    bool Call(FarPointer at, Registers& registers) const;

    // INT n: calls the handler that vector n points to at this moment.
    bool Interrupt(std::uint8_t vector, Registers& registers) const;

  private:
    const RealModeMemory& memory_;
    std::map<std::uint32_t, InterruptHandler> handlers_;
};

}  // namespace duvo::bios
