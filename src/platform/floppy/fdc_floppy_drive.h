#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/base/unique_fd.h"
#include "platform/floppy/fdc_command.h"
#include "platform/floppy/host_drive.h"

namespace duvo::floppy {

// A drive of the PC floppy controller, through the Linux floppy driver's raw commands (/dev/fd0): the
// controller reads, writes and formats exactly the IDs, size code, gap and fill byte asked for, at the
// data rate of the density, and its result registers come back as they are.
class FdcFloppyDrive final : public HostDrive {
  public:
    FdcFloppyDrive(base::UniqueFd fd, std::string device, std::uint8_t unit);

    // Whether the driver takes raw commands at all: kernels built without them (Debian's among them)
    // refuse every one.
    static bool TakesRawCommands(int fd, std::uint8_t unit);

    const std::string& device() const override { return device_; }
    bool ReportsKind(DriveKind& out) const override;
    unsigned changeCount() override;

    HostAnswer Read(const SectorRun& run, std::span<std::uint8_t> data) override;
    HostAnswer Write(const SectorRun& run, std::span<const std::uint8_t> data) override;
    HostAnswer Verify(const SectorRun& run) override;
    HostAnswer FormatTrack(const TrackLayout& layout) override;
    void Reset() override;

  private:
    // Runs one command with its data, moved to the drive when `toDrive`; `done` is how many bytes moved.
    ControllerResult Run(const FdcCommand& command, std::uint8_t cylinder, Density density,
                         std::uint8_t* data, long length, bool toDrive, long& done);
    HostAnswer Transfer(std::uint8_t opcode, const SectorRun& run, std::uint8_t* data, bool toDrive);

    base::UniqueFd fd_;
    std::string device_;
    std::uint8_t unit_;  // the drive's number on its controller
    bool kindKnown_ = false;
    DriveKind kind_ = DriveKind::k1440;
    unsigned changes_ = 0;
};

}  // namespace duvo::floppy
