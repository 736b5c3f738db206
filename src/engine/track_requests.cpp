/*
 * Turns a WholeTrack into BIOS diskette register values in the host bridge's call frame and has
 * the bridge run them. Each request starts from the frame's current registers, so registers it
 * does not set keep what the last request left. The values go back into the frame before the
 * bridge call.
 */
#include "engine/track_requests.h"

#include "platform/bios/diskette_function.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {

namespace {

// Each WholeTrack field is cut to its low byte: AL count, CH cylinder, CL first sector, DH head,
// DL unit. For example, cylinder 79, head 1 and 18 sectors from sector 1 give CH 79, DH 1, AL 18,
// CL 1. BX 0 is the TrackBuffer offset.
EngineStatus TrackRequest(HostBridge& bridge, std::uint8_t function, const WholeTrack& track,
                          EngineDiskKind kind) {
    bios::Registers request = bridge.frame().registers();
    request.setAh(function);
    request.setAl(static_cast<std::uint8_t>(track.sectorsPerTrack));
    request.setCh(static_cast<std::uint8_t>(track.cylinder));
    request.setCl(static_cast<std::uint8_t>(track.firstSector));
    request.setDh(static_cast<std::uint8_t>(track.head));
    request.setDl(track.unit);
    request.bx = 0;
    // SI carries the size code only for the sized kind; for other kinds it keeps the frame's
    // earlier value.
    if (kind == EngineDiskKind::kSized) request.si = static_cast<std::uint16_t>(track.sizeCode);
    bridge.frame().setRegisters(request);
    return bridge.CallEngineDisk(kind);
}

}  // namespace

EngineStatus ReadTrack(HostBridge& bridge, const WholeTrack& track, EngineDiskKind kind) {
    return TrackRequest(bridge, bios::kFunctionRead, track, kind);
}

EngineStatus WriteTrack(HostBridge& bridge, const WholeTrack& track, EngineDiskKind kind) {
    return TrackRequest(bridge, bios::kFunctionWrite, track, kind);
}

EngineStatus VerifyTrack(HostBridge& bridge, const WholeTrack& track) {
    return TrackRequest(bridge, bios::kFunctionVerify, track, EngineDiskKind::kCall);
}

void SetMediaType(HostBridge& bridge, std::uint8_t unit, int lastCylinder, int sectorsPerTrack) {
    bios::Registers request = bridge.frame().registers();
    request.setAh(bios::kFunctionSetMediaType);
    request.setCh(static_cast<std::uint8_t>(lastCylinder));
    request.setCl(static_cast<std::uint8_t>(sectorsPerTrack));
    request.setDl(unit);
    bridge.frame().setRegisters(request);
    // Runs the diskette interrupt itself rather than the engine-disk call, and nothing reads the
    // result.
    bridge.Interrupt(bios::kVectorDiskette);
}

}  // namespace duvo::engine
