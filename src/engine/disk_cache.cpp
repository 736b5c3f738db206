#include "engine/host_bridge.h"
#include "engine/real_mode_requests.h"

namespace duvo::engine {

// A cache that answers the installation check is asked to write what it holds first.
void HostBridge::CheckDiskCache() {
    SetRegisters([](bios::Registers& registers) {
        registers.ax = dos::kMultiplexDiskCache;
        registers.bx = dos::kCacheInstallationCheck;
        registers.cx = dos::kCacheCallerSignature;
    });
    Interrupt(dos::kVectorMultiplex);
    cacheAnswered_ = frame_.registers().ax == dos::kCacheSignature;
    if (cacheAnswered_) CacheRequest(dos::kCacheCommit);
}

// Raw track work goes past the cache, so the cache must not keep anything of a floppy drive.
void HostBridge::TurnCachingOff(FloppyDriveEntry& drive) {
    drive.savedCacheStatus = CacheDriveRequest(drive.dosDrive, dos::kCacheGetStatus);
    CacheDriveRequest(drive.dosDrive, dos::kCacheReadOff);
    CacheDriveRequest(drive.dosDrive, dos::kCacheWriteOff);
}

// Exactly what was on at start-up comes back on, each kind of caching by its own bit.
void HostBridge::GiveCachingBack(const FloppyDriveEntry& drive) {
    const bool readWasOn = (drive.savedCacheStatus & dos::kCacheReadIsOff) == 0;
    const bool writeWasOn = (drive.savedCacheStatus & dos::kCacheWriteIsOff) == 0;
    if (readWasOn) CacheDriveRequest(drive.dosDrive, dos::kCacheReadOn);
    if (writeWasOn) CacheDriveRequest(drive.dosDrive, dos::kCacheWriteOn);
}

void HostBridge::ResetDiskCache() {
    CacheRequest(dos::kCacheReset);
}

std::uint8_t HostBridge::CacheDriveRequest(std::uint8_t dosDrive, std::uint8_t request) {
    SetRegisters([&](bios::Registers& registers) {
        registers.ax = dos::kMultiplexDiskCache;
        registers.bx = dos::kCacheDriveStatus;
        registers.bp = dosDrive;
        registers.setDl(request);
    });
    Interrupt(dos::kVectorMultiplex);
    return frame_.registers().dl();
}

void HostBridge::CacheRequest(std::uint16_t subfunction) {
    SetRegisters([&](bios::Registers& registers) {
        registers.ax = dos::kMultiplexDiskCache;
        registers.bx = subfunction;
    });
    Interrupt(dos::kVectorMultiplex);
}

}  // namespace duvo::engine
