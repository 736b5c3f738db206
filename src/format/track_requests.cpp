/*
 * Builds BIOS diskette requests in the host bridge's frame registers and runs them. Read, write
 * and verify share TrackRequest, which covers a whole track from sector 1 with BX 0; they differ
 * only in AH and in the engine call kind. SetMediaType instead raises the diskette interrupt
 * directly and does not read back its result.
 */
#include "format/track_requests.h"

#include "platform/bios/diskette_function.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::format {

namespace {

// The byte casts keep only the low eight bits of the count, cylinder and head.
engine::EngineStatus TrackRequest(engine::HostBridge& bridge, std::uint8_t function, const WholeTrack& track,
                                  int kind) {
    bios::Registers request = bridge.frame().registers();
    request.setAh(function);
    request.setAl(static_cast<std::uint8_t>(track.sectorsPerTrack));
    request.setCh(static_cast<std::uint8_t>(track.cylinder));
    request.setCl(1);
    request.setDh(static_cast<std::uint8_t>(track.head));
    request.setDl(track.unit);
    // The data sits at TrackBuffer offset 0, as WholeTrack describes.
    request.bx = 0;
    bridge.frame().setRegisters(request);
    return bridge.CallEngineDisk(kind);
}

}  // namespace

engine::EngineStatus ReadTrack(engine::HostBridge& bridge, const WholeTrack& track, int kind) {
    return TrackRequest(bridge, bios::kFunctionRead, track, kind);
}

engine::EngineStatus WriteTrack(engine::HostBridge& bridge, const WholeTrack& track) {
    // Write and verify always use kEngineDiskCall; only ReadTrack takes a kind.
    return TrackRequest(bridge, bios::kFunctionWrite, track, engine::kEngineDiskCall);
}

engine::EngineStatus VerifyTrack(engine::HostBridge& bridge, const WholeTrack& track) {
    return TrackRequest(bridge, bios::kFunctionVerify, track, engine::kEngineDiskCall);
}

void SetMediaType(engine::HostBridge& bridge, std::uint8_t unit, int lastCylinder, int sectorsPerTrack) {
    bios::Registers request = bridge.frame().registers();
    request.setAh(bios::kFunctionSetMediaType);
    request.setCh(static_cast<std::uint8_t>(lastCylinder));
    request.setCl(static_cast<std::uint8_t>(sectorsPerTrack));
    request.setDl(unit);
    bridge.frame().setRegisters(request);
    // This goes straight to the diskette vector rather than through CallEngineDisk.
    bridge.Interrupt(bios::kVectorDiskette);
}

}  // namespace duvo::format
