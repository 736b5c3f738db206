#pragma once

#include <cstdint>

#include "engine/engine_block.h"
#include "platform/bios/bios.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/bios/registers.h"

namespace duvo::engine {

// The module as it lies in the EngineArena: the EngineBlock, then the state only the engine reads,
// the banner and the code. All of it is real-mode memory, so whatever the host pushes or pulls is
// exactly what the engine works with.
inline constexpr std::uint16_t kModuleSize = 1536;

// Private state behind the EngineBlock.
inline constexpr std::uint16_t kPrivateTable = 210;    // diskette parameter table copy, 11 bytes
inline constexpr std::uint16_t kSavedRequestAx = 221;  // BiosCallRetry's kept request:
inline constexpr std::uint16_t kSavedRequestBx = 223;  //   AX, BX, CX, DX and ES
inline constexpr std::uint16_t kSavedRequestCx = 225;
inline constexpr std::uint16_t kSavedRequestDx = 227;
inline constexpr std::uint16_t kSavedRequestEs = 229;
inline constexpr std::uint16_t kAttemptCounter = 231;
inline constexpr std::uint16_t kSavedParameterVector = 232;     // vector 1Eh before LockDrive
inline constexpr std::uint16_t kSavedEndOfTrack = 236;          // of the call in progress
inline constexpr std::uint16_t kGuardSavedVector = 237;         // vector 13h before InstallEotGuard
inline constexpr std::uint16_t kProbeSavedVector = 241;         // vector 13h during ProbeBiosUnit
inline constexpr std::uint16_t kDeviceParameterBlock = 245;     // QueryDriveKind's, room for 64 bytes
inline constexpr std::uint16_t kDeviceParameterBlockSize = 64;  // the published 38 and some to spare
inline constexpr std::uint16_t kBanner = 320;

// The code: each operation's entry point, then the two handlers that hook interrupt 13h.
inline constexpr std::uint16_t kFirstEntryPoint = 0x400;
inline constexpr std::uint16_t kEntryPointSpacing = 4;
inline constexpr std::uint16_t kEotGuardEntry = 0x440;
inline constexpr std::uint16_t kProbeHandlerEntry = 0x444;

static_assert(kPrivateTable == kEngineBlockSize, "the private state follows the EngineBlock");
static_assert(kDeviceParameterBlock + kDeviceParameterBlockSize <= kBanner, "DOS writes the block whole");
static_assert(kProbeHandlerEntry < kModuleSize, "the code lies inside the module");

constexpr std::uint16_t EntryPointOf(Operation operation) {
    return static_cast<std::uint16_t>(kFirstEntryPoint + kEntryPointSpacing * static_cast<int>(operation));
}

// What an operation sees of the machine: the module's bytes at its segment, the interrupts, and the
// diskette parameter table that vector 1Eh points to at this moment.
class EngineModule {
  public:
    EngineModule(bios::Bios& bios, std::uint16_t segment) : bios_(bios), segment_(segment) {}

    std::uint16_t segment() const { return segment_; }
    bios::FarPointer At(std::uint16_t offset) const { return {segment_, offset}; }

    std::uint8_t Byte(std::uint16_t offset) const { return memory().ReadByte(At(offset)); }
    void SetByte(std::uint16_t offset, std::uint8_t value) { memory().WriteByte(At(offset), value); }
    std::uint8_t Field(BlockField field) const { return Byte(static_cast<std::uint16_t>(field)); }
    void SetField(BlockField field, std::uint8_t value) { SetByte(static_cast<std::uint16_t>(field), value); }
    std::uint16_t Word(std::uint16_t offset) const { return memory().ReadWord(At(offset)); }
    void SetWord(std::uint16_t offset, std::uint16_t value) { memory().WriteWord(At(offset), value); }
    bios::FarPointer Pointer(std::uint16_t offset) const {
        return memory().ReadFarPointer(At(offset).Linear());
    }
    void SetPointer(std::uint16_t offset, bios::FarPointer value) {
        memory().WriteFarPointer(At(offset).Linear(), value);
    }

    bios::FarPointer Vector(std::uint8_t vector) const { return bios::GetVector(memory(), vector); }
    void SetVector(std::uint8_t vector, bios::FarPointer target) {
        bios::SetVector(memory(), vector, target);
    }

    // A byte of the diskette parameter table vector 1Eh points to now.
    std::uint8_t TableByte(int index) const { return memory().ReadByte(CurrentTable().Linear() + index); }
    void SetTableByte(int index, std::uint8_t value) {
        memory().WriteByte(CurrentTable().Linear() + index, value);
    }

    bool Interrupt(std::uint8_t vector, bios::Registers& registers) {
        return bios_.Interrupt(vector, registers);
    }
    bool Call(bios::FarPointer at, bios::Registers& registers) {
        return bios_.dispatcher().Call(at, registers);
    }
    bios::RealModeMemory& memory() { return bios_.memory(); }
    const bios::RealModeMemory& memory() const { return bios_.memory(); }

  private:
    bios::FarPointer CurrentTable() const { return Vector(bios::kVectorDisketteParameters); }

    bios::Bios& bios_;
    std::uint16_t segment_;
};

}  // namespace duvo::engine
