#pragma once

#include <cstdint>

#include "platform/bios/conventional_memory.h"
#include "platform/bios/diskette_services.h"
#include "platform/bios/interrupt_dispatcher.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/bios/registers.h"

namespace duvo::bios {

// The machine as real-mode code sees it: memory, the interrupt dispatcher, the conventional-memory
// blocks and the diskette services. At power-on the ROM holds the BIOS's diskette parameter tables,
// vector 13h points to the diskette services and vector 1Eh to the default parameter table; every
// other vector is 0000:0000, where nothing runs. The drives stay the owner's; they must outlive it.
class Bios {
  public:
    explicit Bios(const DisketteServices::Drives& drives);
    Bios(const Bios&) = delete;
    Bios& operator=(const Bios&) = delete;

    RealModeMemory& memory() { return memory_; }
    const RealModeMemory& memory() const { return memory_; }
    InterruptDispatcher& dispatcher() { return dispatcher_; }
    ConventionalMemory& conventionalMemory() { return conventionalMemory_; }

    // INT n, through whatever vector n holds now (hooks included). False when nothing stands there.
    bool Interrupt(std::uint8_t vector, Registers& registers) {
        return dispatcher_.Interrupt(vector, registers);
    }

  private:
    RealModeMemory memory_;
    InterruptDispatcher dispatcher_{memory_};
    ConventionalMemory conventionalMemory_;
    DisketteServices disketteServices_;
};

}  // namespace duvo::bios
