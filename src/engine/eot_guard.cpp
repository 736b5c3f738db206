#include "engine/engine_operations.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {

namespace {

// The highest end-of-track the guard gives: every sector of an extended track is within reach.
inline constexpr std::uint8_t kGuardEndOfTrack = 40;

bool IsTransfer(std::uint8_t function) {
    return function == bios::kFunctionRead || function == bios::kFunctionWrite ||
           function == bios::kFunctionVerify;
}

}  // namespace

void InstallEotGuard(EngineModule& engine, bios::Registers&) {
    engine.SetTableByte(bios::kParameterEndOfTrack, kGuardEndOfTrack);
    const bios::FarPointer guard = engine.At(kEotGuardEntry);
    // Hooked already: saving our own address would make the guard chain to itself.
    if (engine.Vector(bios::kVectorDiskette) == guard) return;
    engine.SetPointer(kGuardSavedVector, engine.Vector(bios::kVectorDiskette));
    engine.SetVector(bios::kVectorDiskette, guard);
}

// End-of-track stays 40 in the table the installation patched.
void RemoveEotGuard(EngineModule& engine, bios::Registers&) {
    const bios::FarPointer saved = engine.Pointer(kGuardSavedVector);
    // Nothing saved: the guard was never installed, and vector 13h must not be emptied.
    if (saved == bios::FarPointer{}) return;
    engine.SetVector(bios::kVectorDiskette, saved);
    engine.SetPointer(kGuardSavedVector, {});
}

// Other software (DOS's own driver) knows only standard tracks; with end-of-track 40 its requests
// on extended tracks are not cut short.
void EotGuard(EngineModule& engine, bios::Registers& registers) {
    if (registers.dl() < bios::kDisketteUnits && IsTransfer(registers.ah())) {
        engine.SetTableByte(bios::kParameterEndOfTrack, kGuardEndOfTrack);
    }
    engine.Call(engine.Pointer(kGuardSavedVector), registers);
}

}  // namespace duvo::engine
