#include "engine/engine_operations.h"
#include "engine/real_mode_requests.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {

namespace {

void VolumeIoctl(EngineModule& engine, std::uint8_t ioctl, std::uint8_t unit, std::uint8_t level,
                 std::uint16_t permissions) {
    bios::Registers request;
    request.ax = dos::kGenericIoctl;
    request.cx = dos::DiskIoctlCx(ioctl);
    request.bx = static_cast<std::uint16_t>(unit | level << 8);
    request.dx = permissions;
    engine.Interrupt(dos::kVectorDos, request);
}

}  // namespace

// Two locks, the second with the caller's level and permissions; their results are not tested
// (without volume locking in DOS they fail and the rest still happens). Then the BIOS is switched to
// a fresh private copy of its table, so nothing patched in one locked period leaks into the next.
void LockDrive(EngineModule& engine, bios::Registers& registers) {
    const std::uint8_t unit = static_cast<std::uint8_t>(registers.bx);
    VolumeIoctl(engine, dos::kIoctlLockPhysicalVolume, unit, 0, 0);
    VolumeIoctl(engine, dos::kIoctlLockPhysicalVolume, unit, static_cast<std::uint8_t>(registers.bx >> 8),
                registers.dx);

    const bios::FarPointer privateTable = engine.At(kPrivateTable);
    const bios::FarPointer current = DosGetVector(engine, bios::kVectorDisketteParameters);
    // Locked already: keep the vector saved then, or UnlockDrive could never give the BIOS its table back.
    if (current != privateTable) engine.SetPointer(kSavedParameterVector, current);
    for (int index = 0; index < bios::kParameterTableSize; ++index) {
        engine.SetByte(static_cast<std::uint16_t>(kPrivateTable + index),
                       engine.memory().ReadByte(current.Linear() + static_cast<std::uint32_t>(index)));
    }
    DosSetVector(engine, bios::kVectorDisketteParameters, privateTable);
}

// One unlock for each lock taken.
void UnlockDrive(EngineModule& engine, bios::Registers& registers) {
    const std::uint8_t unit = static_cast<std::uint8_t>(registers.bx);
    VolumeIoctl(engine, dos::kIoctlUnlockPhysicalVolume, unit, 0, 0);
    VolumeIoctl(engine, dos::kIoctlUnlockPhysicalVolume, unit, 0, 0);
    const bios::FarPointer saved = engine.Pointer(kSavedParameterVector);
    // Never locked: there is no table to give back, and vector 1Eh must not be emptied.
    if (saved == bios::FarPointer{}) return;
    DosSetVector(engine, bios::kVectorDisketteParameters, saved);
    engine.SetPointer(kSavedParameterVector, {});
}

}  // namespace duvo::engine
