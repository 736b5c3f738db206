#include "engine/host_bridge.h"
#include "engine/real_mode_requests.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {

namespace {

inline constexpr int kFirstDos7Version = 7;
inline constexpr std::uint16_t kFlushBuffersAndCache = 0x0001;
// The host's lock: level 0, permissions bit 1 and bit 2 (a lock for formatting).
inline constexpr std::uint8_t kLockLevel = 0;
inline constexpr std::uint16_t kLockPermissions = 0x0006;

// DOS numbers drives from 1 in these requests.
std::uint8_t DosDriveNumber(const FloppyDriveEntry& drive) {
    return static_cast<std::uint8_t>(drive.dosDrive + 1);
}

Operation EngineDiskOperation(EngineDiskKind kind) {
    switch (kind) {
        case EngineDiskKind::kRetry:
            return Operation::kBiosCallRetry;
        case EngineDiskKind::kSized:
            return Operation::kBiosCallSized;
        default:
            return Operation::kBiosCall;
    }
}

}  // namespace

void HostBridge::ResetBiosDrive(int index) {
    const FloppyDriveEntry* drive = drives_.At(index);
    if (drive == nullptr) return;
    SetRegisters([&](bios::Registers& registers) {
        registers.setAh(bios::kFunctionReset);
        registers.setDl(drive->biosUnit);
    });
    Interrupt(bios::kVectorDiskette);
}

void HostBridge::ResetDosDrive(int index) {
    const FloppyDriveEntry* drive = drives_.At(index);
    if (drive == nullptr || dosMajorVersion_ < kFirstDos7Version) return;
    SetRegisters([&](bios::Registers& registers) {
        registers.ax = dos::kResetDrive;
        registers.cx = kFlushBuffersAndCache;
        registers.dx = DosDriveNumber(*drive);
    });
    Interrupt(dos::kVectorDos);
}

// Whatever an earlier request left in the upper register halves and the carry, the engine starts clean.
EngineStatus HostBridge::CallEngineDisk(EngineDiskKind kind) {
    if (!started()) {
        engineStatus_ = kEngineNotReady;
        return engineStatus_;
    }
    ClearCallFrame(frame_, 0);
    SetRegisters([&](bios::Registers& registers) { registers.es = trackBufferSegment_; });
    CallEngine(EngineDiskOperation(kind));
    engineStatus_ = frame_.registers().ax;
    return engineStatus_;
}

void HostBridge::LockDrive(int index) {
    const FloppyDriveEntry* drive = drives_.At(index);
    if (drive == nullptr) return;
    ClearCallFrame(frame_, 0);
    SetRegisters([&](bios::Registers& registers) {
        registers.bx = static_cast<std::uint16_t>(drive->biosUnit | kLockLevel << 8);
        registers.dx = kLockPermissions;
    });
    CallEngine(Operation::kLockDrive);
}

void HostBridge::UnlockDrive(int index) {
    const FloppyDriveEntry* drive = drives_.At(index);
    if (drive == nullptr) return;
    ClearCallFrame(frame_, 0);
    SetRegisters([&](bios::Registers& registers) { registers.bx = drive->biosUnit; });
    CallEngine(Operation::kUnlockDrive);
}

// After a disk changed behind DOS's back. DOS is asked for what it knows of the drive, so that it
// reads it afresh; only the free space is kept, in the frame. (Making the drive letter alone the
// current directory, which reaches no drive, is left out.)
void HostBridge::RefreshDosView(int index, const EventSink& log) {
    const FloppyDriveEntry* drive = drives_.At(index);
    if (drive == nullptr) return;
    const auto dosRequest = [&](std::uint8_t function) {
        SetRegisters([&](bios::Registers& registers) {
            registers.setAh(function);
            registers.setDl(DosDriveNumber(*drive));
        });
        Interrupt(dos::kVectorDos);
    };
    ResetBiosDrive(index);
    ResetDosDrive(index);
    if (log) log(kEventDosResets);
    dosRequest(dos::kFunctionAllocationInformation);
    dosRequest(dos::kFunctionDriveParameterBlock);
    ResetDosDrive(index);
    if (log) log(kEventDosParameters);
    dosRequest(dos::kFunctionFreeSpace);
    if (log) log(kEventFreeSpace);
}

// DOS's absolute read of the probe lands in the TrackBuffer, should the cache answer it.
void HostBridge::ProbeUnit(int index, const EventSink& log) {
    FloppyDriveEntry* drive = drives_.At(index);
    if (drive == nullptr || !started()) return;
    SetRegisters([&](bios::Registers& registers) {
        registers.setDl(drive->dosDrive);
        registers.es = trackBufferSegment_;
        registers.bx = 0;
    });
    CallEngine(Operation::kProbeBiosUnit);
    PullBlock();
    drive->biosUnit = block_.Get(BlockField::kBiosUnit);
    if (log) log(kEventUnitProbe);
}

void HostBridge::ClearTrackBuffer() {
    SetRegisters([&](bios::Registers& registers) {
        registers.es = trackBufferSegment_;
        registers.di = 0;
        registers.cx = kBufferClearWords;
    });
    CallEngine(Operation::kZeroBuffer);
}

EngineStatus HostBridge::FormatTrack(const TrackFormat& track) {
    if (!started()) return kEngineNotReady;
    SetRegisters([&](bios::Registers& registers) {
        registers.ax = static_cast<std::uint16_t>(track.sectorsPerTrack | track.sizeCode << 8);
        registers.bx = static_cast<std::uint16_t>(track.gap | track.fill << 8);
        registers.setCh(track.cylinder);
        registers.setDh(track.head);
        registers.setDl(track.unit);
    });
    CallEngine(Operation::kFormatTrack);
    return frame_.registers().ax;
}

}  // namespace duvo::engine
