/*
 * Turns logical floppy sectors into interrupt 13h requests and BIOS statuses into DOS errors.
 * Transfer splits each request into runs that end at a track's end, placing them by the sectors
 * per track and heads taken from a boot sector; it calls LearnGeometry when it knows none.
 * NoteBootSector is the one place the geometry is set, and a boot sector it rejects leaves none.
 * Request loads the registers, calls the diskette interrupt and maps the status.
 */
#include "platform/dos/floppy_driver.h"

#include <algorithm>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::dos {

namespace {

struct StatusError {
    std::uint8_t status;
    DosError error;
};

// A status not listed here becomes general failure.
constexpr StatusError kStatusErrors[] = {
    {bios::kStatusTimeout, kDosNotReady},               // no disk, drive not ready
    {bios::kStatusWriteProtected, kDosWriteProtected},  // the tab is closed
    {bios::kStatusSectorNotFound, kDosSectorNotFound},  // no such sector ID on the track
    {bios::kStatusCrcError, kDosDataError},             // the data fail their CRC
    {bios::kStatusSeekFailure, kDosSeekError},          // the head cannot reach the cylinder
};

// Where the boot sector keeps what places the other sectors.
constexpr std::size_t kBytesPerSectorAt = 11;
constexpr std::size_t kSectorsPerTrackAt = 24;
constexpr std::size_t kHeadsAt = 26;
// Heads is the last field read, two bytes at 26, so a sector must hold at least 28 bytes.
constexpr std::size_t kBootSectorFieldsEnd = 28;

}  // namespace

DosError DosErrorFromBios(std::uint8_t status) {
    for (const StatusError& row : kStatusErrors) {
        if (row.status == status) return row.error;
    }
    return kDosGeneralFailure;
}

void FloppyDriver::NoteBootSector(std::span<const std::uint8_t> sector) {
    // The geometry is cleared first, so a rejected or short sector leaves none, and the next
    // sector past 0 reads the boot sector again.
    geometry_.reset();
    if (sector.size() < kBootSectorFieldsEnd) return;
    const std::uint16_t bytesPerSector = base::LoadLe16(sector, kBytesPerSectorAt);
    const std::uint16_t sectorsPerTrack = base::LoadLe16(sector, kSectorsPerTrackAt);
    const std::uint16_t heads = base::LoadLe16(sector, kHeadsAt);
    // A sector number is one byte and a diskette has two sides; anything else is no floppy layout.
    if (bytesPerSector != kFloppySectorBytes || sectorsPerTrack == 0 || sectorsPerTrack > 0xFF ||
        heads == 0 || heads > 2) {
        return;
    }
    geometry_ = Geometry{static_cast<std::uint8_t>(sectorsPerTrack), static_cast<std::uint8_t>(heads)};
}

DosError FloppyDriver::LearnGeometry() {
    // Cylinder 0, head 0, sector 1 is read into the scratch buffer, away from the caller's memory.
    if (DosError error = Request(Direction::kRead, 0, 0, 1, 1, scratch_.at); error != kDosOk) return error;
    std::vector<std::uint8_t> boot(kFloppySectorBytes);
    bios_.memory().ReadBlock(scratch_.at.Linear(), boot);
    NoteBootSector(boot);
    // A boot sector that NoteBootSector rejects answers unknown media.
    return geometry_ ? kDosOk : kDosUnknownMedia;
}

DosError FloppyDriver::Transfer(Direction direction, std::uint32_t first, std::uint32_t count,
                                bios::FarPointer buffer) {
    std::uint32_t address = buffer.Linear();
    while (count > 0) {
        if (first == 0) {
            // Sector 0 needs no boot sector to find, and may be the one that brings it.
            if (DosError error = Request(direction, 0, 0, 1, 1, Normalized(address)); error != kDosOk)
                return error;
            std::vector<std::uint8_t> boot(kFloppySectorBytes);
            // After a read or a write the memory holds sector 0, so both directions note it.
            bios_.memory().ReadBlock(address, boot);
            NoteBootSector(boot);
            ++first;
            --count;
            address += kFloppySectorBytes;
            continue;
        }
        if (!geometry_) {
            if (DosError error = LearnGeometry(); error != kDosOk) return error;
        }
        // With 18 sectors per track and 2 heads, a cylinder holds 36 sectors; logical sector 40 is
        // cylinder 1, head 0, index 4, which is BIOS sector 5.
        const std::uint32_t perCylinder = std::uint32_t{geometry_->sectorsPerTrack} * geometry_->heads;
        const std::uint32_t cylinder = first / perCylinder;
        const auto head = static_cast<std::uint8_t>(first / geometry_->sectorsPerTrack % geometry_->heads);
        const std::uint32_t index = first % geometry_->sectorsPerTrack;
        // The cylinder has to fit in one register byte.
        if (cylinder > 0xFF) return kDosSectorNotFound;
        // A run never crosses a track's end: from index 4 on an 18-sector track, at most 14
        // sectors go in one request.
        const std::uint32_t run = std::min(count, geometry_->sectorsPerTrack - index);
        if (DosError error = Request(direction, static_cast<std::uint8_t>(cylinder), head,
                                     static_cast<std::uint8_t>(index + 1), static_cast<std::uint8_t>(run),
                                     Normalized(address));
            error != kDosOk) {
            return error;
        }
        first += run;
        count -= run;
        address += run * kFloppySectorBytes;
    }
    return kDosOk;
}

DosError FloppyDriver::Request(Direction direction, std::uint8_t cylinder, std::uint8_t head,
                               std::uint8_t sector, std::uint8_t count, bios::FarPointer buffer) {
    if (dosVersion_ >= 7 && geometry_) {
        const bios::FarPointer table = bios::GetVector(bios_.memory(), bios::kVectorDisketteParameters);
        bios_.memory().WriteByte(table.Linear() + bios::kParameterEndOfTrack, geometry_->sectorsPerTrack);
    }
    bios::Registers registers;
    registers.setAh(direction == Direction::kRead ? bios::kFunctionRead : bios::kFunctionWrite);
    registers.setAl(count);
    registers.setCh(cylinder);
    registers.setCl(sector);
    registers.setDh(head);
    registers.setDl(unit_);
    registers.es = buffer.segment;
    registers.bx = buffer.offset;
    // An interrupt that cannot be served answers not ready.
    if (!bios_.Interrupt(bios::kVectorDiskette, registers)) return kDosNotReady;
    // On carry, AH holds the BIOS status that is mapped to a DOS error.
    return registers.carry() ? DosErrorFromBios(registers.ah()) : kDosOk;
}

}  // namespace duvo::dos
