#include "engine/host_bridge.h"
#include "engine/real_mode_requests.h"

namespace duvo::engine {

namespace {

// The disk cache's multiplex interface.
inline constexpr std::uint16_t kCacheInterface = 0x4A10;
inline constexpr std::uint16_t kCacheInstallationCheck = 0x0000;
inline constexpr std::uint16_t kCacheCommit = 0x0001;
inline constexpr std::uint16_t kCacheReset = 0x0002;
inline constexpr std::uint16_t kCacheDriveStatus = 0x0003;
inline constexpr std::uint16_t kCallerSignature = 0xEBAB;
inline constexpr std::uint16_t kCacheSignature = 0xBABE;

// Drive status requests, and the bits of the status.
inline constexpr std::uint8_t kGetStatus = 0x00;
inline constexpr std::uint8_t kReadCachingOn = 0x01;
inline constexpr std::uint8_t kReadCachingOff = 0x02;
inline constexpr std::uint8_t kWriteCachingOn = 0x03;
inline constexpr std::uint8_t kWriteCachingOff = 0x04;
inline constexpr std::uint8_t kReadCachingIsOff = 0x80;
inline constexpr std::uint8_t kWriteCachingIsOff = 0x40;

}  // namespace

// A cache that answers the installation check is asked to write what it holds first.
void HostBridge::CheckDiskCache() {
    SetRegisters([](bios::Registers& registers) {
        registers.ax = kCacheInterface;
        registers.bx = kCacheInstallationCheck;
        registers.cx = kCallerSignature;
    });
    Interrupt(kVectorMultiplex);
    cacheAnswered_ = frame_.registers().ax == kCacheSignature;
    if (cacheAnswered_) CacheRequest(kCacheCommit);
}

// Raw track work goes past the cache, so the cache must not keep anything of a floppy drive.
void HostBridge::TurnCachingOff(FloppyDriveEntry& drive) {
    drive.savedCacheStatus = CacheDriveRequest(drive.dosDrive, kGetStatus);
    CacheDriveRequest(drive.dosDrive, kReadCachingOff);
    CacheDriveRequest(drive.dosDrive, kWriteCachingOff);
}

// Exactly what was on at start-up comes back on, each kind of caching by its own bit.
void HostBridge::GiveCachingBack(const FloppyDriveEntry& drive) {
    const bool readWasOn = (drive.savedCacheStatus & kReadCachingIsOff) == 0;
    const bool writeWasOn = (drive.savedCacheStatus & kWriteCachingIsOff) == 0;
    if (readWasOn) CacheDriveRequest(drive.dosDrive, kReadCachingOn);
    if (writeWasOn) CacheDriveRequest(drive.dosDrive, kWriteCachingOn);
}

void HostBridge::ResetDiskCache() {
    CacheRequest(kCacheReset);
}

std::uint8_t HostBridge::CacheDriveRequest(std::uint8_t dosDrive, std::uint8_t request) {
    SetRegisters([&](bios::Registers& registers) {
        registers.ax = kCacheInterface;
        registers.bx = kCacheDriveStatus;
        registers.bp = dosDrive;
        registers.setDl(request);
    });
    Interrupt(kVectorMultiplex);
    return frame_.registers().dl();
}

void HostBridge::CacheRequest(std::uint16_t subfunction) {
    SetRegisters([&](bios::Registers& registers) {
        registers.ax = kCacheInterface;
        registers.bx = subfunction;
    });
    Interrupt(kVectorMultiplex);
}

}  // namespace duvo::engine
