#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/disk_engine.h"
#include "engine/drive_type_query.h"
#include "engine/engine_block.h"
#include "engine/engine_block_copy.h"
#include "engine/engine_status.h"
#include "engine/floppy_drive_table.h"
#include "engine/real_mode_call_frame.h"
#include "engine/startup_failure.h"
#include "platform/bios/bios.h"

namespace duvo::engine {

// Where checkpoints go (the event log): the event number.
using EventSink = std::function<void(int event)>;

inline constexpr int kEventUnitProbe = 1;
inline constexpr int kEventDosResets = 14;
inline constexpr int kEventDosParameters = 15;
inline constexpr int kEventFreeSpace = 16;

// How CallEngineDisk runs the BIOS request: BiosCall once, BiosCallRetry with its retries, or
// BiosCallSized with the size code in SI.
enum class EngineDiskKind : std::uint8_t { kCall, kRetry, kSized };

// One track to format: FormatTrack's inputs.
struct TrackFormat {
    std::uint8_t cylinder = 0;
    std::uint8_t head = 0;
    std::uint8_t fill = 0;
    std::uint8_t sizeCode = 2;
    std::uint8_t sectorsPerTrack = 0;
    std::uint8_t gap = 0;
    std::uint8_t unit = 0;
};

// The host side of the DiskEngine: the EngineArena and the TrackBuffer in conventional memory, the
// engine loaded into the arena and the host copy of its EngineBlock, the one RealModeCallFrame every
// real-mode request goes through, the FloppyDriveTable, the DOS version and the disk cache, and the
// drive services on top. One request at a time; the frame and the block copy hold the last one's state.
class HostBridge {
  public:
    static constexpr std::uint32_t kArenaSize = 5120;
    static constexpr std::uint16_t kStackTop = 5119;
    static constexpr std::uint32_t kTrackBufferSize = 12288;       // 24 sectors of 512 bytes
    static constexpr std::uint32_t kLargeTrackBufferSize = 21504;  // 42: with a 2.88 meg drive
    static constexpr std::uint16_t kBufferClearWords = 3072;

    HostBridge(bios::Bios& bios, DriveTypeQuery driveTypeOf);
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Start-up, in its fixed order: find the floppy drives, allocate the arena, load the engine, read
    // the DOS version, switch the disk cache off for the floppy drives, ask each drive's kind,
    // allocate the TrackBuffer. Nothing when started; otherwise what the shell must show. When the
    // TrackBuffer cannot be had, everything done so far is undone first.
    std::optional<StartupFailure> Start();
    // Gives the disk cache its floppy caching back and frees both blocks.
    void Exit();
    bool started() const { return engine_ != nullptr; }

    const FloppyDriveTable& floppyDrives() const { return drives_; }
    int dosMajorVersion() const { return dosMajorVersion_; }
    bool cacheAnswered() const { return cacheAnswered_; }
    EngineStatus engineStatus() const { return engineStatus_; }
    std::uint16_t arenaSegment() const { return arenaSegment_; }
    std::uint16_t trackBufferSegment() const { return trackBufferSegment_; }
    std::uint32_t trackBufferSize() const { return trackBufferSize_; }

    RealModeCallFrame& frame() { return frame_; }
    EngineBlockCopy& block() { return block_; }
    void PullBlock();
    void PushBlock();

    // DPMI 0300h with the frame as it stands, the stack at the top of the arena.
    void Interrupt(std::uint8_t vector);
    // The same with no stack given, so that one is supplied (DOS functions 6900h and 6901h).
    void InterruptOnOwnStack(std::uint8_t vector);
    // An engine operation at the entry point the block copy names, with the frame's registers (see
    // engine_operations.h); 0302h for ZeroBuffer, 0301h for the rest. Does nothing before start-up.
    void CallEngine(Operation operation);

    // The drive services. `index` is an index into the FloppyDriveTable; one outside it does nothing.
    void ResetBiosDrive(int index);
    // Only from DOS 7 on.
    void ResetDosDrive(int index);
    // The BIOS disk request the caller set in the frame (function, count, cylinder, sector, head,
    // unit, buffer offset; for kind 2 SI the size code), run by BiosCall (kind 0), BiosCallRetry (1)
    // or BiosCallSized (2) on the TrackBuffer. Before start-up: drive not ready.
    EngineStatus CallEngineDisk(EngineDiskKind kind);
    void LockDrive(int index);
    void UnlockDrive(int index);
    // Makes DOS read the drive afresh; the frame then holds the results of DOS function 36h.
    void RefreshDosView(int index, const EventSink& log);
    // Refreshes the drive's BIOS unit; logs event 1 (an empty sink logs nothing).
    void ProbeUnit(int index, const EventSink& log);
    // The first 6144 bytes of the TrackBuffer become zero.
    void ClearTrackBuffer();
    // FormatTrack with the AddressFieldList as last pushed. The status; EngineStatus is not touched.
    EngineStatus FormatTrack(const TrackFormat& track);

  private:
    void FindFloppyDrives();
    void ReadDosVersion();
    void SetUpFloppyDrives();
    void SetRegisters(const std::function<void(bios::Registers&)>& set);

    // The disk cache (multiplex 4A10h).
    void CheckDiskCache();
    void TurnCachingOff(FloppyDriveEntry& drive);
    void GiveCachingBack(const FloppyDriveEntry& drive);
    void ResetDiskCache();
    std::uint8_t CacheDriveRequest(std::uint8_t dosDrive, std::uint8_t request);
    void CacheRequest(std::uint16_t subfunction);

    bios::Bios& bios_;
    DriveTypeQuery driveTypeOf_;
    std::unique_ptr<DiskEngine> engine_;
    RealModeCallFrame frame_;
    EngineBlockCopy block_;
    FloppyDriveTable drives_;
    int dosMajorVersion_ = 0;
    bool cacheAnswered_ = false;
    EngineStatus engineStatus_ = kEngineOk;
    std::uint16_t arenaSegment_ = 0;
    std::uint16_t trackBufferSegment_ = 0;
    std::uint32_t trackBufferSize_ = kTrackBufferSize;
};

}  // namespace duvo::engine
