// DOS's services on whole volumes: free space, layout, media ID, reset, absolute reads, the
// physical volume locks and the disk cache.
#include <algorithm>

#include "platform/dos/api/dos_function.h"
#include "platform/dos/dos.h"

namespace duvo::dos {

namespace {

// Function 36h answers in 16-bit registers, and callers multiply sectors per cluster by bytes per
// sector in 16 bits: clusters grow up to 64 sectors, then the counts stop at FFFFh.
constexpr std::uint32_t kMostRegisterValue = 0xFFFF;
constexpr std::uint32_t kMostSectorsPerCluster = 64;

// What a fixed disk's made-up boot sector says (1Ch, 32h, 440Dh).
constexpr std::uint8_t kFixedDiskMedia = 0xF8;
constexpr std::uint16_t kFixedDiskSectorsPerTrack = 63;
constexpr std::uint16_t kFixedDiskHeads = 16;

constexpr std::uint64_t kSegmentBytes = 0x10000;

}  // namespace

DosError Dos::GetFreeSpace(int drive, fat::FreeSpace& space) {
    Drive* entry = Find(drive);
    if (entry == nullptr) return kDosInvalidDrive;
    fat::FreeSpace found;
    if (DosError error = entry->files->GetFreeSpace(found); error != kDosOk) return error;
    while (found.totalClusters > kMostRegisterValue && found.sectorsPerCluster < kMostSectorsPerCluster) {
        found.sectorsPerCluster *= 2;
        found.totalClusters /= 2;
        found.freeClusters /= 2;
    }
    found.totalClusters = std::min(found.totalClusters, kMostRegisterValue);
    found.freeClusters = std::min(found.freeClusters, kMostRegisterValue);
    space = found;
    return kDosOk;
}

DosError Dos::GetExtendedFreeSpace(int drive, ExtendedFreeSpace& space) {
    Drive* entry = Find(drive);
    if (entry == nullptr) return kDosInvalidDrive;
    fat::FreeSpace found;
    if (DosError error = entry->files->GetFreeSpace(found); error != kDosOk) return error;
    space = {found.sectorsPerCluster,
             found.bytesPerSector,
             found.freeClusters,
             found.totalClusters,
             found.freeClusters * found.sectorsPerCluster,
             found.totalClusters * found.sectorsPerCluster};
    return kDosOk;
}

DosError Dos::GetBootParameters(int drive, fat::BootParameters& parameters) {
    Drive* entry = Find(drive);
    if (entry == nullptr) return kDosInvalidDrive;
    if (entry->floppy != nullptr) {
        FloppyFiles& floppy = *entry->floppy;
        return floppy.Serve([&] {
            parameters = floppy.volume().parameters();
            return kDosOk;
        });
    }
    fat::FreeSpace space;
    if (DosError error = GetFreeSpace(drive, space); error != kDosOk) return error;
    fat::BootParameters made;
    made.bytesPerSector = static_cast<std::uint16_t>(space.bytesPerSector);
    made.sectorsPerCluster = static_cast<std::uint8_t>(space.sectorsPerCluster);
    made.mediaByte = kFixedDiskMedia;
    made.sectorsPerTrack = kFixedDiskSectorsPerTrack;
    made.heads = kFixedDiskHeads;
    made.clusterCount = space.totalClusters;
    made.totalSectors = space.totalClusters * space.sectorsPerCluster;
    parameters = made;
    return kDosOk;
}

DosError Dos::GetMediaId(int drive, fat::MediaId& id) {
    Drive* entry = Find(drive);
    if (entry == nullptr) return kDosInvalidDrive;
    if (entry->floppy == nullptr) return kDosInvalidFunction;
    FloppyFiles& floppy = *entry->floppy;
    return floppy.Serve([&] { return floppy.volume().GetMediaId(id); });
}

DosError Dos::SetMediaId(int drive, const fat::MediaId& id) {
    Drive* entry = Find(drive);
    if (entry == nullptr) return kDosInvalidDrive;
    if (entry->floppy == nullptr) return kDosInvalidFunction;
    FloppyFiles& floppy = *entry->floppy;
    return floppy.Serve([&] { return floppy.volume().SetMediaId(id); });
}

DosError Dos::ResetDrive(int drive) {
    Drive* entry = Find(drive);
    if (entry == nullptr) return kDosInvalidDrive;
    return entry->floppy != nullptr ? entry->floppy->Reset() : kDosOk;
}

DosError Dos::AbsoluteRead(int drive, std::uint32_t first, std::uint32_t count, bios::FarPointer buffer) {
    Drive* entry = Find(drive);
    if (entry == nullptr) return kDosInvalidDrive;
    // A fixed disk kept in a host folder has no sectors to read.
    if (entry->floppy == nullptr) return kDosInvalidDrive;
    // One far pointer reaches to the end of its segment; more would wrap onto whatever lies low in
    // memory (the interrupt vectors), so it is refused.
    if (std::uint64_t{buffer.offset} + std::uint64_t{count} * kFloppySectorBytes > kSegmentBytes) {
        return kDosGeneralFailure;
    }
    FloppyDisk& disk = entry->floppy->disk();
    if (!IsLocked(disk.unit()) && disk.drive().LockedElsewhere()) {
        disk.cache().Forget();
        return kDosNotReady;
    }
    return disk.ReadAbsolute(first, count, buffer);
}

bool Dos::IsLocked(std::uint8_t unit) const {
    return unit < locks_.size() && locks_[unit].depth > 0;
}

// The first lock commits and forgets what DOS holds of the disk, shuts DOS's own file services out
// and keeps other processes off the medium; the last unlock lets DOS read the disk afresh.
DosError Dos::LockVolume(std::uint8_t unit) {
    Drive* entry = FindByUnit(unit);
    if (entry == nullptr) return kDosInvalidDrive;
    VolumeLock& lock = locks_[unit];
    if (lock.depth == 0) {
        FloppyFiles& floppy = *entry->floppy;
        if (floppy.disk().drive().LockVolume() == floppy::MediumLock::Result::kHeldElsewhere) {
            return kDosAccessDenied;
        }
        floppy.Reset();
        floppy.SetLocked(true);
    }
    ++lock.depth;
    return kDosOk;
}

DosError Dos::UnlockVolume(std::uint8_t unit) {
    Drive* entry = FindByUnit(unit);
    if (entry == nullptr) return kDosInvalidDrive;
    VolumeLock& lock = locks_[unit];
    if (lock.depth == 0) return kDosInvalidFunction;
    if (--lock.depth > 0) return kDosOk;
    entry->floppy->disk().drive().UnlockVolume();
    entry->floppy->SetLocked(false);
    return entry->floppy->Reset();
}

DosError Dos::CommitCache() {
    DosError result = kDosOk;
    for (Drive& drive : drives_) {
        if (drive.floppy == nullptr) continue;
        const DosError error = drive.floppy->disk().Commit();
        if (result == kDosOk) result = error;
    }
    return result;
}

DosError Dos::ResetCache() {
    DosError result = kDosOk;
    for (Drive& drive : drives_) {
        if (drive.floppy == nullptr) continue;
        const DosError error = drive.floppy->disk().Reset();
        if (result == kDosOk) result = error;
    }
    return result;
}

std::optional<std::uint8_t> Dos::CacheStatus(int drive, std::uint8_t request) {
    Drive* entry = Find(drive);
    if (!cacheInstalled_ || entry == nullptr || entry->floppy == nullptr) return std::nullopt;
    FloppyDisk& disk = entry->floppy->disk();
    SectorCache& cache = disk.cache();
    switch (request) {
        case kCacheGetStatus:
            break;
        case kCacheReadOn:
            cache.SetReadCaching(true);
            break;
        case kCacheReadOff:
            cache.SetReadCaching(false);
            break;
        case kCacheWriteOn:
            cache.SetWriteCaching(true);
            break;
        case kCacheWriteOff:
            // What waits is written before the cache stops holding writes back.
            disk.Commit();
            cache.SetWriteCaching(false);
            break;
    }
    return cache.status();
}

}  // namespace duvo::dos
