#pragma once

#include <cstdint>
#include <span>

#include "copy/image_header.h"
#include "engine/host_bridge.h"
#include "platform/bios/real_mode_memory.h"

namespace duvo::copy {

// Where the last failed transfer stood: T, H and S of the message, and the BIOS status.
struct TransferError {
    engine::EngineStatus code = engine::kEngineOk;
    int cylinder = 0;
    int head = 0;
    int sector = 0;
};

// One floppy drive's tracks of the copy's geometry, moved through the TrackBuffer.
class TrackTransfer {
  public:
    TrackTransfer(engine::HostBridge& bridge, bios::RealModeMemory& memory, int driveIndex,
                  const ImageHeader& geometry, bool custom);

    // Tells the engine the geometry's sectors per track, which its requests run to.
    void SetUpEngine();
    // BIOS function 02h or 03h of the whole track: one request with three attempts from sector 1 for a
    // standard geometry; for a custom one, sized requests from the head's first sector, up to three,
    // with a reset of the drive between them. 0, or the status with the error position.
    TransferError Read(int cylinder, int head) { return Transfer(cylinder, head, false); }
    TransferError Write(int cylinder, int head) { return Transfer(cylinder, head, true); }

    // One track's bytes out of, and into, the TrackBuffer.
    void TakeTrack(std::span<std::uint8_t> track) const;
    void PutTrack(std::span<const std::uint8_t> track);

  private:
    TransferError Transfer(int cylinder, int head, bool write);
    std::uint32_t BufferStart() const;

    engine::HostBridge& bridge_;
    bios::RealModeMemory& memory_;
    int driveIndex_;
    ImageHeader geometry_;
    bool custom_;
};

}  // namespace duvo::copy
