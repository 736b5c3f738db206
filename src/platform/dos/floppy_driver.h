#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/bios/bios.h"
#include "platform/bios/far_pointer.h"
#include "platform/dos/api/dos_error.h"
#include "platform/dos/dos_buffer.h"

namespace duvo::dos {

// Floppy sectors as DOS's block driver numbers them and hands them to interrupt 13h.
inline constexpr std::uint32_t kFloppySectorBytes = 512;

// DOS's block driver for one floppy unit. Logical sectors become interrupt 13h requests, one run of
// consecutive sectors of one track each, with the diskette parameter table as it stands. Logical
// sector 0 is always cylinder 0, head 0, sector 1; every other sector is placed by the sectors per
// track and heads of the boot sector, which the driver reads first when it has not seen it. From
// DOS 7 on, the driver sets end-of-track in the table vector 1Eh points to from the boot sector's
// sectors per track before each request.
class FloppyDriver {
  public:
    enum class Direction { kRead, kWrite };

    FloppyDriver(bios::Bios& bios, std::uint8_t unit, int dosVersion, DosBuffer scratch)
        : bios_(bios), unit_(unit), dosVersion_(dosVersion), scratch_(scratch) {}

    std::uint8_t unit() const { return unit_; }

    // Moves sectors between the disk and real-mode memory at `buffer`.
    DosError Transfer(Direction direction, std::uint32_t first, std::uint32_t count, bios::FarPointer buffer);

    // A boot sector that went by (read or written elsewhere): the geometry is taken from it.
    void NoteBootSector(std::span<const std::uint8_t> sector);
    // Forgets the geometry: the next sector past 0 reads the boot sector again.
    void Forget() { geometry_.reset(); }

  private:
    struct Geometry {
        std::uint8_t sectorsPerTrack;
        std::uint8_t heads;
    };

    DosError LearnGeometry();
    DosError Request(Direction direction, std::uint8_t cylinder, std::uint8_t head, std::uint8_t sector,
                     std::uint8_t count, bios::FarPointer buffer);

    bios::Bios& bios_;
    std::uint8_t unit_;
    int dosVersion_;
    DosBuffer scratch_;  // where the boot sector is read when the geometry is wanted
    std::optional<Geometry> geometry_;
};

// The DOS error for an interrupt 13h status.
DosError DosErrorFromBios(std::uint8_t status);

}  // namespace duvo::dos
