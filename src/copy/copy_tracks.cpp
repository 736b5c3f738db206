/*
 * Moves one drive's tracks between the floppy and the engine's TrackBuffer. PutTrack and TakeTrack
 * copy bytes between a span and real-mode memory at the buffer's segment. Read and Write issue
 * whole-track engine requests that act on whatever the buffer holds. SetUpEngine pushes the
 * geometry's sectors per track into the engine block, so it belongs before the first transfer.
 */
#include "copy/copy_tracks.h"

#include "engine/track_requests.h"
#include "platform/bios/far_pointer.h"

namespace duvo::copy {

namespace {

constexpr int kSizedAttempts = 3;

}  // namespace

TrackTransfer::TrackTransfer(engine::HostBridge& bridge, bios::RealModeMemory& memory, int driveIndex,
                             const ImageHeader& geometry, bool custom)
    : bridge_(bridge), memory_(memory), driveIndex_(driveIndex), geometry_(geometry), custom_(custom) {}

void TrackTransfer::SetUpEngine() {
    bridge_.block().Set(engine::BlockField::kSectorsPerTrack, geometry_.sectorsPerTrack);
    bridge_.PushBlock();
}

TransferError TrackTransfer::Transfer(int cylinder, int head, bool write) {
    const engine::FloppyDriveEntry* drive = bridge_.floppyDrives().At(driveIndex_);
    // A drive index no longer in the table reports "not ready" at sector 1 without issuing a
    // request.
    if (drive == nullptr) return {engine::kEngineNotReady, cylinder, head, 1};
    engine::WholeTrack track{cylinder, head, geometry_.sectorsPerTrack, drive->biosUnit};
    const auto request = [&](engine::EngineDiskKind kind) {
        return write ? engine::WriteTrack(bridge_, track, kind) : engine::ReadTrack(bridge_, track, kind);
    };
    if (!custom_) {
        const engine::EngineStatus status = request(engine::EngineDiskKind::kRetry);
        return {status, cylinder, head, 1};
    }
    // Custom geometries start from the head's own first sector and use the image's sector size
    // code.
    track.firstSector = FirstSector(geometry_, head);
    track.sizeCode = geometry_.sizeCode;
    engine::EngineStatus status = engine::kEngineOk;
    // Up to three sized attempts, with a BIOS drive reset before each retry but not before the
    // first; the last attempt's status is returned.
    for (int attempt = 0; attempt < kSizedAttempts; ++attempt) {
        if (attempt > 0) bridge_.ResetBiosDrive(driveIndex_);
        status = request(engine::EngineDiskKind::kSized);
        if (status == engine::kEngineOk) break;
    }
    // The reported sector is the head's first sector, not necessarily the one that failed.
    return {status, cylinder, head, track.firstSector};
}

std::uint32_t TrackTransfer::BufferStart() const {
    return bios::FarPointer{bridge_.trackBufferSegment(), 0}.Linear();
}

void TrackTransfer::TakeTrack(std::span<std::uint8_t> track) const {
    // The copy runs from buffer offset 0 and is capped at the buffer's size; a longer span's tail
    // is left as it was.
    memory_.ReadBlock(BufferStart(),
                      track.first(std::min<std::size_t>(track.size(), bridge_.trackBufferSize())));
}

void TrackTransfer::PutTrack(std::span<const std::uint8_t> track) {
    // The same cap applies here: bytes beyond the buffer's size are not written into it.
    memory_.WriteBlock(BufferStart(),
                       track.first(std::min<std::size_t>(track.size(), bridge_.trackBufferSize())));
}

}  // namespace duvo::copy
