#pragma once

#include "platform/base/unique_fd.h"
#include "platform/dos/drive_files.h"

namespace duvo::dos {

// A host file open through a handle. Positions and sizes are DOS's 32 bits: a write that would
// reach past 4 GiB - 1 stops there, as a write to a full disk stops. The first write sets the
// archive bit; a stamp set through the handle is kept through later writes, as DOS keeps it.
class HostFile : public DriveFile {
  public:
    HostFile(base::UniqueFd fd, bool readable, bool writable)
        : fd_(std::move(fd)), readable_(readable), writable_(writable) {}

    DosError Read(std::span<std::uint8_t> out, std::uint32_t& done) override;
    DosError Write(std::span<const std::uint8_t> in, std::uint32_t& done) override;
    void Seek(std::uint32_t position) override { position_ = position; }
    std::uint32_t position() const override { return position_; }
    std::uint32_t size() const override;
    DosError GetTimestamp(DosTimestamp& stamp) override;
    DosError SetTimestamp(DosTimestamp stamp) override;
    DosError Close() override;

  private:
    DosError ApplyStamp() const;
    void MarkArchive();

    base::UniqueFd fd_;
    bool readable_;
    bool writable_;
    std::uint32_t position_ = 0;
    bool written_ = false;
    bool stampFixed_ = false;
    DosTimestamp stamp_;
};

}  // namespace duvo::dos
