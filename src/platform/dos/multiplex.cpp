// Interrupt 2Fh: the multiplex functions DOS answers (critical sections, the disk cache).
#include "platform/dos/api/dos_function.h"
#include "platform/dos/dos_interrupts.h"

namespace duvo::dos {

namespace {

void DiskCache(Dos& dos, bios::Registers& registers) {
    // Without the cache nobody answers: the registers come back as they went.
    if (!dos.cacheInstalled()) return;
    switch (registers.bx) {
        case kCacheInstallationCheck:
            if (registers.cx == kCacheCallerSignature) registers.ax = kCacheSignature;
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
        case kMultiplexBeginCriticalSection:
        case kMultiplexEndCriticalSection:
            // One thread runs everything: there is nobody to keep out.
            return;
        case kMultiplexDiskCache:
            return DiskCache(dos, registers);
    }
}

}  // namespace duvo::dos
