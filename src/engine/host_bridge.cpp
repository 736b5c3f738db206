/*
 * Brings the engine up in conventional memory and takes it down again, routing every real-mode
 * request through one call frame. Start finds the removable drives, allocates the arena and
 * creates the DiskEngine over it. It then pulls the block, reads the DOS version, checks the disk
 * cache, asks each drive's kind and allocates the TrackBuffer, whose size depends on those kinds.
 * Exit undoes this. Results come back in the frame and, after PullBlock, in the block copy.
 */
#include "engine/host_bridge.h"

#include <utility>

#include "engine/real_mode_requests.h"

namespace duvo::engine {

namespace {

inline constexpr int kDriveNumbers = 26;  // A: .. Z:

floppy::DriveKind DriveKindFromEngine(std::uint8_t value) {
    // An engine value at or past kDriveKindCount is read as k360.
    return value < floppy::kDriveKindCount ? static_cast<floppy::DriveKind>(value) : floppy::DriveKind::k360;
}

}  // namespace

HostBridge::HostBridge(bios::Bios& bios, DriveTypeQuery driveTypeOf)
    : bios_(bios), driveTypeOf_(std::move(driveTypeOf)) {}

std::optional<StartupFailure> HostBridge::Start() {
    // A second Start returns no failure and allocates nothing more.
    if (started()) return std::nullopt;
    FindFloppyDrives();
    const std::optional<std::uint16_t> arena = bios_.conventionalMemory().Allocate(kArenaSize);
    // Nothing is allocated yet, so there is nothing to undo; drives_ stays filled in.
    if (!arena) return kNoMemoryToRun;
    arenaSegment_ = *arena;
    // Conventional memory never moves here: nothing to page-lock, and the segment serves for copying.
    engine_ = std::make_unique<DiskEngine>(bios_, arenaSegment_);
    // Pulled at once so the copy's operation table, which CallEngine reads entry points from,
    // matches the arena.
    PullBlock();
    ReadDosVersion();
    // SetUpFloppyDrives turns caching off only when cacheAnswered_ is set, so the cache check must
    // come first.
    CheckDiskCache();
    SetUpFloppyDrives();
    if (cacheAnswered_) ResetDiskCache();

    // 12288 bytes, or 21504 when any drive reported k2880.
    const std::optional<std::uint16_t> buffer = bios_.conventionalMemory().Allocate(trackBufferSize_);
    if (!buffer) {
        // The program ends here; it leaves the cache and the memory as it found them.
        Exit();
        return kNoMemoryForBuffers;
    }
    trackBufferSegment_ = *buffer;
    return std::nullopt;
}

void HostBridge::Exit() {
    if (!started()) return;
    if (cacheAnswered_) {
        // Each drive gets its caching back before the cache is reset.
        for (int index = 0; index < drives_.count; ++index) GiveCachingBack(drives_.entries[index]);
        ResetDiskCache();
    }
    if (trackBufferSegment_ != 0) bios_.conventionalMemory().Free(trackBufferSegment_);
    // The engine object is dropped before the arena it works over is freed; started() is false
    // from here on.
    engine_.reset();
    bios_.conventionalMemory().Free(arenaSegment_);
    trackBufferSegment_ = 0;
    arenaSegment_ = 0;
    cacheAnswered_ = false;
}

void HostBridge::PullBlock() {
    block_.Pull(bios_.memory(), arenaSegment_);
}

void HostBridge::PushBlock() {
    block_.Push(bios_.memory(), arenaSegment_);
}

void HostBridge::Interrupt(std::uint8_t vector) {
    // Offset 5119 is the last byte of the 5120-byte arena.
    frame_.SetStack({arenaSegment_, kStackTop});
    SimulateRealModeInterrupt(bios_, vector, frame_);
}

void HostBridge::InterruptOnOwnStack(std::uint8_t vector) {
    // An empty stack pointer leaves the stack to be supplied.
    frame_.SetStack({});
    SimulateRealModeInterrupt(bios_, vector, frame_);
}

void HostBridge::CallEngine(Operation operation) {
    if (!started()) return;
    frame_.SetEntry({arenaSegment_, block_.EntryPoint(operation)});
    frame_.SetStack({arenaSegment_, kStackTop});
    // ZeroBuffer is called as an interrupt procedure (0302h); every other operation is a far call
    // (0301h).
    if (operation == Operation::kZeroBuffer) {
        CallRealModeInterruptProcedure(bios_, frame_);
    } else {
        CallRealModeProcedure(bios_, frame_);
    }
}

// Read-modify-write: registers the lambda leaves alone keep their values from the previous
// request.
void HostBridge::SetRegisters(const std::function<void(bios::Registers&)>& set) {
    bios::Registers registers = frame_.registers();
    set(registers);
    frame_.setRegisters(registers);
}

void HostBridge::FindFloppyDrives() {
    drives_ = {};
    // Scans A: to Z: and stops at four removable drives; with no query function no drive is taken.
    for (int drive = 0; drive < kDriveNumbers && drives_.count < FloppyDriveTable::kMaxDrives; ++drive) {
        if (!driveTypeOf_ || driveTypeOf_(drive) != DriveType::kRemovable) continue;
        drives_.entries[drives_.count++].dosDrive = static_cast<std::uint8_t>(drive);
    }
}

void HostBridge::ReadDosVersion() {
    SetRegisters([&](bios::Registers& registers) {
        registers.setAh(dos::kFunctionGetVersion);
        registers.ds = arenaSegment_;
    });
    Interrupt(dos::kVectorDos);
    // AL after the call is the DOS major version.
    dosMajorVersion_ = frame_.registers().al();
}

// Each drive's kind, and the cache's hands off it; a 2.88 meg drive needs the larger TrackBuffer.
void HostBridge::SetUpFloppyDrives() {
    // The standard size is the starting point; any one 2.88 meg drive raises it.
    trackBufferSize_ = kTrackBufferSize;
    for (int index = 0; index < drives_.count; ++index) {
        FloppyDriveEntry& drive = drives_.entries[index];
        SetRegisters([&](bios::Registers& registers) { registers.setDl(drive.dosDrive); });
        CallEngine(Operation::kQueryDriveKind);
        // QueryDriveKind writes its result into the arena's block, so the copy is stale until
        // pulled.
        PullBlock();
        drive.driveKind = DriveKindFromEngine(block_.Get(BlockField::kDriveKind));
        if (drive.driveKind == floppy::DriveKind::k2880) trackBufferSize_ = kLargeTrackBufferSize;
        if (cacheAnswered_) TurnCachingOff(drive);
    }
}

}  // namespace duvo::engine
