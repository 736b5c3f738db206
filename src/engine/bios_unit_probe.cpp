#include "engine/engine_operations.h"
#include "engine/real_mode_requests.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {

namespace {

// A: and B: are BIOS units 0 and 1 under every DOS.
inline constexpr std::uint8_t kFirstDriveDosMaps = 2;

}  // namespace

// Which BIOS unit does DOS use for a drive letter? Its block driver says so when it calls the BIOS
// for an absolute read of sector 0, which the probe handler catches before any disk is touched.
// Interrupts would be off while vector 13h is swapped; nothing here runs in between.
void ProbeBiosUnit(EngineModule& engine, bios::Registers& registers) {
    const std::uint8_t drive = registers.dl();
    if (drive < kFirstDriveDosMaps) {
        engine.SetField(BlockField::kBiosUnit, drive);
        return;
    }
    engine.SetField(BlockField::kProbeDrive, drive);
    BeginCriticalSection(engine);
    engine.SetField(BlockField::kBiosUnit, kUnknownBiosUnit);
    engine.SetPointer(kProbeSavedVector, engine.Vector(bios::kVectorDiskette));
    engine.SetVector(bios::kVectorDiskette, engine.At(kProbeHandlerEntry));

    // One sector, logical sector 0, into the caller's scratch buffer: a read the cache answers
    // moves data without asking the BIOS, and must not move it into the engine.
    bios::Registers read;
    read.setAl(drive);
    read.cx = 1;
    read.dx = 0;
    read.ds = registers.es;
    read.bx = registers.bx;
    engine.Interrupt(dos::kVectorAbsoluteRead, read);

    engine.SetVector(bios::kVectorDiskette, engine.Pointer(kProbeSavedVector));
    EndCriticalSection(engine);
}

// Notes the unit and reports one sector read, without touching a disk or moving data.
void ProbeHandler(EngineModule& engine, bios::Registers& registers) {
    engine.SetField(BlockField::kBiosUnit, registers.dl());
    registers.setAh(0);
    registers.setAl(1);
    registers.setCarry(false);
}

}  // namespace duvo::engine
