#include "engine/engine_operations.h"

namespace duvo::engine {

// As a string store would: the offset wraps within the segment.
void ZeroBuffer(EngineModule& engine, bios::Registers& registers) {
    std::uint16_t offset = registers.di;
    for (std::uint16_t word = 0; word < registers.cx; ++word, offset = static_cast<std::uint16_t>(offset + 2)) {
        engine.memory().WriteWord(bios::FarPointer{registers.es, offset}, 0);
    }
}

}  // namespace duvo::engine
