#pragma once

#include <cstdint>
#include <span>

#include "platform/bios/bios.h"
#include "platform/dos/dos_buffer.h"
#include "platform/dos/fat/sector_device.h"
#include "platform/dos/floppy_driver.h"
#include "platform/dos/sector_cache.h"
#include "platform/floppy/floppy_drive.h"

namespace duvo::dos {

// The disk in one floppy drive as the file system reads it: the block driver with the disk cache in
// front. Sectors pass through DOS's buffer in conventional memory, at most a buffer's worth per
// driver call. A change of disk in the drive forgets every cached sector.
class FloppyDisk : public fat::SectorDevice {
  public:
    // Without the cache installed nothing is ever cached.
    FloppyDisk(bios::Bios& bios, floppy::FloppyDrive& drive, std::uint8_t unit, int dosVersion,
               DosBuffer buffer, bool cacheInstalled);

    std::size_t SectorBytes() const override { return kFloppySectorBytes; }
    DosError ReadSectors(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> out) override;
    DosError WriteSectors(std::uint32_t first, std::uint32_t count,
                          std::span<const std::uint8_t> in) override;

    // An absolute read (interrupt 25h) into real-mode memory. What the cache holds comes from there;
    // the rest goes straight from the disk to `buffer` and is not kept, because a hook on interrupt
    // 13h may complete a request without moving any data (the engine's unit probe does).
    DosError ReadAbsolute(std::uint32_t first, std::uint32_t count, bios::FarPointer buffer);

    // Writes the sectors waiting in the cache.
    DosError Commit();
    // Commits, then forgets every cached sector and the geometry: the next access reads the boot
    // sector again. Sectors that cannot be written (a write-protected disk) are dropped with the
    // rest, and the error says so.
    DosError Reset();
    // True once after the drive's disk changed; the cache and the geometry are forgotten then.
    bool NoticeChange();

    SectorCache& cache() { return cache_; }
    floppy::FloppyDrive& drive() { return drive_; }
    std::uint8_t unit() const { return driver_.unit(); }

  private:
    std::uint32_t BufferSectors() const { return buffer_.bytes / kFloppySectorBytes; }
    DosError ReadRun(std::uint32_t first, std::uint32_t count, std::span<std::uint8_t> out);
    DosError WriteRun(std::uint32_t first, std::uint32_t count, std::span<const std::uint8_t> in);

    bios::Bios& bios_;
    floppy::FloppyDrive& drive_;
    FloppyDriver driver_;
    DosBuffer buffer_;
    SectorCache cache_;
    unsigned seenChanges_;
};

}  // namespace duvo::dos
