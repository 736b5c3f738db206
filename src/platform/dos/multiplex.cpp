// Interrupt 2Fh: the multiplex functions DOS answers (critical sections, the disk cache).
#include "platform/dos/dos_interrupts.h"

namespace duvo::dos {

namespace {

constexpr std::uint16_t kBeginCriticalSection = 0x1681;
constexpr std::uint16_t kEndCriticalSection = 0x1682;
constexpr std::uint16_t kDiskCache = 0x4A10;

constexpr std::uint16_t kCacheInstallationCheck = 0x0000;
constexpr std::uint16_t kCacheCommit = 0x0001;
constexpr std::uint16_t kCacheReset = 0x0002;
constexpr std::uint16_t kCacheDriveStatus = 0x0003;
constexpr std::uint16_t kCallerSignature = 0xEBAB;
constexpr std::uint16_t kCacheSignature = 0xBABE;

void DiskCache(Dos& dos, bios::Registers& registers) {
    // Without the cache nobody answers: the registers come back as they went.
    if (!dos.cacheInstalled()) return;
    switch (registers.bx) {
        case kCacheInstallationCheck:
            if (registers.cx == kCallerSignature) registers.ax = kCacheSignature;
            return;
        case kCacheCommit:
            dos.CommitCache();
            return;
        case kCacheReset:
            dos.ResetCache();
            return;
        case kCacheDriveStatus:
            if (std::optional<std::uint8_t> status = dos.CacheStatus(registers.bp, registers.dl())) {
                registers.setDl(*status);
            }
            return;
    }
}

}  // namespace

void ServeMultiplex(Dos& dos, bios::Registers& registers) {
    switch (registers.ax) {
        case kBeginCriticalSection:
        case kEndCriticalSection:
            // One thread runs everything: there is nobody to keep out.
            return;
        case kDiskCache:
            return DiskCache(dos, registers);
    }
}

}  // namespace duvo::dos
