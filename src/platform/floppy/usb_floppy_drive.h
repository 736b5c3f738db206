#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/base/unique_fd.h"
#include "platform/floppy/block_geometry.h"
#include "platform/floppy/host_drive.h"

namespace duvo::floppy {

// A USB floppy drive (UFI), which Linux shows as a disk of 512-byte blocks (/dev/sdX). Sectors are
// read and written as the blocks of the geometry the drive reports; sector IDs, sizes and densities
// of the drive's own choosing are all it has. A track is formatted by the drive's FORMAT UNIT, and
// only in a format the drive lists; for any other the answer is that it does not take that disk.
// The floppy driver's drive (`floppyDriverKind` given) is served the same way where the kernel takes no
// raw commands; its tracks are formatted by the driver's own format requests.
class UsbFloppyDrive final : public HostDrive {
  public:
    UsbFloppyDrive(base::UniqueFd fd, std::string device, bool writeProtected,
                   std::optional<DriveKind> floppyDriverKind = std::nullopt);

    const std::string& device() const override { return device_; }
    bool ReportsKind(DriveKind& out) const override;
    unsigned changeCount() override;

    HostAnswer Read(const SectorRun& run, std::span<std::uint8_t> data) override;
    HostAnswer Write(const SectorRun& run, std::span<const std::uint8_t> data) override;
    HostAnswer Verify(const SectorRun& run) override;
    HostAnswer FormatTrack(const TrackLayout& layout) override;
    void Reset() override;

  private:
    // Moves the run's sectors block by block: reads into `readInto`, writes from `writeFrom`, and with
    // neither only reads them (verify).
    HostAnswer FormatByUfi(const TrackLayout& layout);
    HostAnswer FormatByFloppyDriver(const TrackLayout& layout, DriveKind kind);
    HostAnswer Transfer(const SectorRun& run, std::uint8_t* readInto, const std::uint8_t* writeFrom);
    // The geometry of the disk in the drive, or why there is none to work with.
    std::optional<BlockGeometry> DiskGeometry(ControllerResult& why) const;
    std::uint64_t DiskBytes() const;

    base::UniqueFd fd_;
    std::string device_;
    bool writeProtected_;
    std::optional<DriveKind> floppyDriverKind_;
    std::uint64_t seenBytes_ = 0;  // the size of the disk at the last look: it changes with the disk
    unsigned changes_ = 0;
};

}  // namespace duvo::floppy
