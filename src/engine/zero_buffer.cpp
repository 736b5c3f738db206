#include "engine/engine_operations.h"

namespace duvo::engine {

// As a string store would: the offset wraps within the segment.
void ZeroBuffer(EngineModule& engine, bios::Registers& registers) {
    for (std::uint16_t word = 0; word < registers.cx; ++word) {
        const auto offset = static_cast<std::uint16_t>(registers.di + 2 * word);
        engine.memory().WriteWord(bios::FarPointer{registers.es, offset}, 0);
    }
}

}  // namespace duvo::engine
