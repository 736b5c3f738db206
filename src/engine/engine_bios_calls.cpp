#include "engine/engine_operations.h"
#include "engine/real_mode_requests.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {

namespace {

inline constexpr std::uint8_t kAttempts = 3;
// BiosCallSized lets the request run to the last sector the size code allows, with the gap that
// suits every size.
inline constexpr std::uint8_t kSizedEndOfTrack = 0xFF;
inline constexpr std::uint8_t kSizedGapLength = 5;
inline constexpr std::uint8_t kStandardSizeCode = 2;

// Extended tracks read and write only when the controller is told their real length: end-of-track
// becomes the sectors per track plus one, in whichever table vector 1Eh points to now.
void PatchEndOfTrack(EngineModule& engine) {
    engine.SetByte(kSavedEndOfTrack, engine.TableByte(bios::kParameterEndOfTrack));
    const auto endOfTrack = static_cast<std::uint8_t>(engine.Field(BlockField::kSectorsPerTrack) + 1);
    engine.SetTableByte(bios::kParameterEndOfTrack, endOfTrack);
}

void RestoreEndOfTrack(EngineModule& engine) {
    engine.SetTableByte(bios::kParameterEndOfTrack, engine.Byte(kSavedEndOfTrack));
}

std::uint16_t IssueRequest(EngineModule& engine, const bios::Registers& request) {
    bios::Registers result = request;
    engine.Interrupt(bios::kVectorDiskette, result);
    return BiosStatus(result);
}

void KeepRequest(EngineModule& engine, const bios::Registers& request) {
    engine.SetWord(kSavedRequestAx, request.ax);
    engine.SetWord(kSavedRequestBx, request.bx);
    engine.SetWord(kSavedRequestCx, request.cx);
    engine.SetWord(kSavedRequestDx, request.dx);
    engine.SetWord(kSavedRequestEs, request.es);
}

bios::Registers KeptRequest(const EngineModule& engine, bios::Registers request) {
    request.ax = engine.Word(kSavedRequestAx);
    request.bx = engine.Word(kSavedRequestBx);
    request.cx = engine.Word(kSavedRequestCx);
    request.dx = engine.Word(kSavedRequestDx);
    request.es = engine.Word(kSavedRequestEs);
    return request;
}

void ResetDiskSystem(EngineModule& engine, std::uint8_t unit) {
    bios::Registers reset;
    reset.setAh(bios::kFunctionReset);
    reset.setDl(unit);
    engine.Interrupt(bios::kVectorDiskette, reset);
}

}  // namespace

void BiosCall(EngineModule& engine, bios::Registers& registers) {
    PatchEndOfTrack(engine);
    const std::uint16_t status = IssueRequest(engine, registers);
    RestoreEndOfTrack(engine);
    registers.ax = status;
}

// Three attempts with a reset of the disk system between them.
void BiosCallRetry(EngineModule& engine, bios::Registers& registers) {
    KeepRequest(engine, registers);
    engine.SetByte(kAttemptCounter, kAttempts);
    PatchEndOfTrack(engine);
    std::uint16_t status = 0;
    for (;;) {
        status = IssueRequest(engine, KeptRequest(engine, registers));
        if (status == 0) break;
        const auto left = static_cast<std::uint8_t>(engine.Byte(kAttemptCounter) - 1);
        engine.SetByte(kAttemptCounter, left);
        if (left == 0) break;
        ResetDiskSystem(engine, KeptRequest(engine, registers).dl());
    }
    RestoreEndOfTrack(engine);
    registers.ax = status;
}

// For sectors of other sizes than 512 bytes. The table is left at 512-byte sectors afterwards,
// whatever it said before; the gap stays as set.
void BiosCallSized(EngineModule& engine, bios::Registers& registers) {
    engine.SetByte(kSavedEndOfTrack, engine.TableByte(bios::kParameterEndOfTrack));
    engine.SetTableByte(bios::kParameterSizeCode, static_cast<std::uint8_t>(registers.si));
    engine.SetTableByte(bios::kParameterEndOfTrack, kSizedEndOfTrack);
    engine.SetTableByte(bios::kParameterGapLength, kSizedGapLength);
    const std::uint16_t status = IssueRequest(engine, registers);
    engine.SetTableByte(bios::kParameterSizeCode, kStandardSizeCode);
    engine.SetTableByte(bios::kParameterEndOfTrack, engine.Byte(kSavedEndOfTrack));
    registers.ax = status;
}

void BiosCallRaw(EngineModule& engine, bios::Registers& registers) {
    engine.Interrupt(bios::kVectorDiskette, registers);
}

}  // namespace duvo::engine
