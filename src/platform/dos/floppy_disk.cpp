/*
 * Serves a floppy disk's 512-byte sectors to the file system. Reads take each sector from the
 * cache when it holds it, and read runs of uncached sectors through DOS's buffer, at most
 * BufferSectors() per driver call. Writes either wait in the cache or go through the buffer to the
 * driver. Commit writes the waiting sectors in runs of consecutive numbers. Reads, writes and
 * Reset call NoticeChange first, so a changed disk drops the cache and the geometry before any
 * access. Sector 0 passing through updates the driver's geometry.
 */
#include "platform/dos/floppy_disk.h"

#include <algorithm>

namespace duvo::dos {

namespace {

constexpr std::size_t kSectorBytes = kFloppySectorBytes;

std::span<const std::uint8_t> SectorOf(std::span<const std::uint8_t> bytes, std::uint32_t index) {
    // Sector index 2 is bytes 1024 to 1535.
    return bytes.subspan(index * kSectorBytes, kSectorBytes);
}

}  // namespace

FloppyDisk::FloppyDisk(bios::Bios& bios, floppy::FloppyDrive& drive, std::uint8_t unit, int dosVersion,
                       DosBuffer buffer, bool cacheInstalled)
    : bios_(bios),
      drive_(drive),
      driver_(bios, unit, dosVersion, buffer),
      buffer_(buffer),
      seenChanges_(drive.changeCount()) {
    // Read and write caching both follow the one flag.
    cache_.SetReadCaching(cacheInstalled);
    cache_.SetWriteCaching(cacheInstalled);
}

bool FloppyDisk::NoticeChange() {
    if (drive_.changeCount() == seenChanges_) return false;
    seenChanges_ = drive_.changeCount();
    // Sectors still waiting belong to a disk that is gone; writing them to this one would damage it.
    cache_.Forget();
    driver_.Forget();
    return true;
}

DosError FloppyDisk::ReadSectors(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> out) {
    // A span too short for the sectors fails before anything is read.
    if (out.size() < std::size_t{count} * kSectorBytes) return kDosGeneralFailure;
    NoticeChange();
    std::uint32_t done = 0;
    while (done < count) {
        if (const auto cached = cache_.Find(first + done)) {
            std::copy(cached->begin(), cached->end(), out.begin() + done * kSectorBytes);
            // A cached boot sector never reaches the driver, so it is noted here to keep the
            // geometry in step.
            if (first + done == 0) driver_.NoteBootSector(*cached);
            ++done;
            continue;
        }
        std::uint32_t run = 1;
        while (done + run < count && run < BufferSectors() && !cache_.Find(first + done + run)) ++run;
        if (DosError error = ReadRun(first + done, run, out.subspan(done * kSectorBytes, run * kSectorBytes));
            error != kDosOk) {
            return error;
        }
        done += run;
    }
    return kDosOk;
}

DosError FloppyDisk::ReadRun(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> out) {
    if (DosError error = driver_.Transfer(FloppyDriver::Direction::kRead, first, count, buffer_.at);
        error != kDosOk) {
        return error;
    }
    bios_.memory().ReadBlock(buffer_.at.Linear(), out);
    // Sectors read from the disk are kept as clean copies.
    for (std::uint32_t i = 0; i < count; ++i) cache_.KeepRead(first + i, SectorOf(out, i));
    return kDosOk;
}

DosError FloppyDisk::WriteSectors(std::uint32_t first, std::uint32_t count,
                                  std::span<const std::uint8_t> in) {
    if (in.size() < std::size_t{count} * kSectorBytes) return kDosGeneralFailure;
    NoticeChange();
    if (cache_.writeCaching()) {
        // With write caching every sector waits in the cache, and nothing reaches the disk until
        // Commit.
        for (std::uint32_t i = 0; i < count; ++i) cache_.KeepWritten(first + i, SectorOf(in, i), true);
        // A written boot sector resets the geometry, so later sectors are placed by the new one.
        if (first == 0) driver_.NoteBootSector(SectorOf(in, 0));
        return kDosOk;
    }
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t run = std::min(count - done, BufferSectors());
        if (DosError error = WriteRun(first + done, run, in.subspan(done * kSectorBytes, run * kSectorBytes));
            error != kDosOk) {
            return error;
        }
        done += run;
    }
    return kDosOk;
}

DosError FloppyDisk::WriteRun(std::uint32_t first, std::uint32_t count, std::span<const std::uint8_t> in) {
    bios_.memory().WriteBlock(buffer_.at.Linear(), in.first(std::size_t{count} * kSectorBytes));
    if (DosError error = driver_.Transfer(FloppyDriver::Direction::kWrite, first, count, buffer_.at);
        error != kDosOk) {
        return error;
    }
    // These sectors are already on the disk, so they are kept without waiting to be written.
    for (std::uint32_t i = 0; i < count; ++i) cache_.KeepWritten(first + i, SectorOf(in, i), false);
    return kDosOk;
}

DosError FloppyDisk::ReadAbsolute(std::uint32_t first, std::uint32_t count, bios::FarPointer buffer) {
    NoticeChange();
    std::uint32_t address = buffer.Linear();
    std::uint32_t done = 0;
    while (done < count) {
        if (const auto cached = cache_.Find(first + done)) {
            bios_.memory().WriteBlock(address, *cached);
            ++done;
            address += kSectorBytes;
            continue;
        }
        std::uint32_t run = 1;
        while (done + run < count && !cache_.Find(first + done + run)) ++run;
        if (DosError error =
                driver_.Transfer(FloppyDriver::Direction::kRead, first + done, run, Normalized(address));
            error != kDosOk) {
            return error;
        }
        done += run;
        address += run * kSectorBytes;
    }
    return kDosOk;
}

DosError FloppyDisk::Commit() {
    const std::vector<std::uint32_t> waiting = cache_.Waiting();
    std::size_t at = 0;
    while (at < waiting.size()) {
        std::size_t run = 1;
        // Only consecutive sector numbers join a run: waiting sectors 4, 5, 6 and 9 give runs 4 to
        // 6 and 9 when the buffer holds at least three.
        while (at + run < waiting.size() && run < BufferSectors() && waiting[at + run] == waiting[at] + run)
            ++run;
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < run; ++i) {
            const auto data = *cache_.Find(waiting[at + i]);
            bytes.insert(bytes.end(), data.begin(), data.end());
        }
        bios_.memory().WriteBlock(buffer_.at.Linear(), bytes);
        if (DosError error = driver_.Transfer(FloppyDriver::Direction::kWrite, waiting[at],
                                              static_cast<std::uint32_t>(run), buffer_.at);
            error != kDosOk) {
            return error;
        }
        // Sectors are marked written only after their transfer succeeds; on an error the run and
        // all later ones stay waiting.
        for (std::size_t i = 0; i < run; ++i) cache_.MarkWritten(waiting[at + i]);
        at += run;
    }
    return kDosOk;
}

DosError FloppyDisk::Reset() {
    NoticeChange();
    const DosError committed = Commit();
    // The cache is forgotten even when Commit failed.
    cache_.Forget();
    driver_.Forget();
    return committed;
}

}  // namespace duvo::dos
