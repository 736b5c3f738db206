/*
 * Serves the controller's sector runs and track formats on a Linux block device holding a floppy.
 * Each transfer first takes the disk's geometry, from the floppy driver's parameters or else from
 * the device size. It then maps every sector ID of the run to a block and reads or writes it with
 * pread or pwrite. Formatting goes through the floppy driver's format request when a drive kind
 * was given, and otherwise through UFI FORMAT UNIT in a capacity the drive lists. A disk change is
 * noticed only as a change in the device size between calls to changeCount.
 */
#include "platform/floppy/usb_floppy_drive.h"

#include <linux/fd.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "platform/floppy/floppy_driver_format.h"
#include "platform/floppy/plain_track.h"
#include "platform/floppy/scsi_generic.h"

namespace duvo::floppy {

namespace {

// The answers a UFI drive gives, for the faults the block device reports by errno alone.
constexpr ControllerResult kNoDisk{.senseKey = 0x02, .senseCode = 0x3A};
constexpr ControllerResult kWriteProtect{.senseKey = 0x07, .senseCode = 0x27};
constexpr ControllerResult kUnreadable{.senseKey = 0x03, .senseCode = 0x11};
constexpr ControllerResult kNoSuchSector{.senseKey = 0x03, .senseCode = 0x14};
constexpr ControllerResult kIncompatibleDisk{.senseKey = 0x03, .senseCode = 0x30};
constexpr ControllerResult kUnsupportedFormat{.senseKey = 0x05, .senseCode = 0x26};
constexpr ControllerResult kDriveFault{.senseKey = 0x04};

// Room asked for in the READ FORMAT CAPACITIES answer: the 4-byte header and 31 descriptors of 8
// bytes.
constexpr std::uint16_t kCapacityAnswerBytes = 0xFC;

// Any errno not listed here is reported as a drive fault.
ControllerResult FaultOf(int error) {
    switch (error) {
        case ENOMEDIUM:
            return kNoDisk;
        case EROFS:
        case EACCES:
        case EPERM:
            return kWriteProtect;
        case EIO:
        case EILSEQ:
            return kUnreadable;
        default:
            return kDriveFault;
    }
}

// Code 2 gives 128 << 2 = 512. A code above 7 gives 0, which never equals a block length, so a run
// using it is answered as no such sector.
std::uint32_t SectorLength(std::uint8_t sizeCode) {
    return sizeCode > 7 ? 0 : 128u << sizeCode;
}

}  // namespace

// seenBytes_ is declared after fd_, so fd_ already holds the descriptor when DiskBytes reads the
// size here.
UsbFloppyDrive::UsbFloppyDrive(base::UniqueFd fd, std::string device, bool writeProtected,
                               std::optional<DriveKind> floppyDriverKind)
    : fd_(std::move(fd)),
      device_(std::move(device)),
      writeProtected_(writeProtected),
      floppyDriverKind_(floppyDriverKind),
      seenBytes_(DiskBytes()) {}

bool UsbFloppyDrive::ReportsKind(DriveKind& out) const {
    if (floppyDriverKind_) out = *floppyDriverKind_;
    return floppyDriverKind_.has_value();
}

std::uint64_t UsbFloppyDrive::DiskBytes() const {
    std::uint64_t bytes = 0;
    return ::ioctl(fd_.get(), BLKGETSIZE64, &bytes) == 0 ? bytes : 0;
}

// DiskBytes answers 0 when the ioctl fails. A drive that stops reporting a size when its disk goes
// therefore counts one change then and another when a disk comes back. A new disk of the same size
// is not counted.
unsigned UsbFloppyDrive::changeCount() {
    const std::uint64_t bytes = DiskBytes();
    if (bytes != seenBytes_) {
        seenBytes_ = bytes;
        ++changes_;
    }
    return changes_;
}

std::optional<BlockGeometry> UsbFloppyDrive::DiskGeometry(ControllerResult& why) const {
    // The floppy driver knows the geometry of the disk in its drive (it finds it on the first read); its
    // device size says less.
    floppy_struct found{};
    // On failure for any other reason, or with a zero count, the device size is used further down.
    int asked = ::ioctl(fd_.get(), FDGETPRM, &found);
    if (asked != 0 && errno == ENODEV) {
        // Not found yet: a read of the first block makes the driver find it.
        std::array<std::uint8_t, 512> first{};
        if (::pread(fd_.get(), first.data(), first.size(), 0) >= 0)
            asked = ::ioctl(fd_.get(), FDGETPRM, &found);
    }
    if (asked == 0 && found.sect > 0 && found.head > 0 && found.track > 0) {
        // The driver's total sector count becomes the block count, with 512-byte blocks;
        // cylinders, heads and sectors per track come from its track, head and sect fields.
        return BlockGeometry{found.size, 512, static_cast<std::uint8_t>(found.track),
                             static_cast<std::uint8_t>(found.head), static_cast<std::uint8_t>(found.sect)};
    }
    const std::uint64_t bytes = DiskBytes();
    int blockLength = 0;
    if (bytes == 0 || ::ioctl(fd_.get(), BLKSSZGET, &blockLength) != 0 || blockLength <= 0) {
        why = kNoDisk;
        return std::nullopt;
    }
    const auto length = static_cast<std::uint32_t>(blockLength);
    // A 1,474,560-byte disk of 512-byte blocks asks for the geometry of 2880 blocks; with no match
    // the disk is answered as incompatible.
    std::optional<BlockGeometry> geometry = GeometryOfCapacity(bytes / length, length);
    if (!geometry) why = kIncompatibleDisk;
    return geometry;
}

HostAnswer UsbFloppyDrive::Transfer(const SectorRun& run, std::uint8_t* readInto,
                                    const std::uint8_t* writeFrom) {
    HostAnswer answer;
    // Refused before the disk is touched, so a protected drive never sees a write.
    if (writeFrom != nullptr && writeProtected_) return {kWriteProtect, 0};
    // Looked up afresh on every run, so a disk changed since the last call is addressed by its own
    // geometry.
    const std::optional<BlockGeometry> geometry = DiskGeometry(answer.result);
    if (!geometry) return answer;
    const std::uint32_t length = geometry->blockLength;
    // The run's sector size must equal the disk's block length, since each sector maps to exactly
    // one block.
    if (SectorLength(run.sizeCode) != length || run.cylinder >= geometry->cylinders)
        return {kNoSuchSector, 0};
    // A buffer is allocated only for a verify, whose reads have nowhere else to go.
    std::vector<std::uint8_t> scratch(readInto == nullptr && writeFrom == nullptr ? length : 0);
    unsigned head = run.head;
    unsigned record = run.firstRecord;
    while (answer.sectors < run.count) {
        if (record == 0 || record > geometry->sectors || head >= geometry->heads)
            return {kNoSuchSector, answer.sectors};
        // Sector IDs count from 1. Cylinder 2, head 1, record 3 on 2 heads of 18 sectors is block
        // (2*2+1)*18+2 = 92, at byte 47104 for 512-byte blocks.
        const std::uint64_t block =
            (std::uint64_t{run.cylinder} * geometry->heads + head) * geometry->sectors + record - 1;
        const std::size_t at = std::size_t{answer.sectors} * length;
        const auto offset = static_cast<off_t>(block * length);
        const ssize_t moved =
            writeFrom != nullptr
                ? ::pwrite(fd_.get(), writeFrom + at, length, offset)
                : ::pread(fd_.get(), readInto != nullptr ? readInto + at : scratch.data(), length, offset);
        // A short transfer is taken as the sector not being there; only a failed call is mapped
        // from errno. The count returned is the sectors done before this one.
        if (moved != static_cast<ssize_t>(length))
            return {moved < 0 ? FaultOf(errno) : kNoSuchSector, answer.sectors};
        ++answer.sectors;
        // The controller's multi-track rule: past end-of-track on head 0 the run goes on with sector 1 of
        // head 1.
        if (record < run.endOfTrack) {
            ++record;
        } else if (head == 0 && answer.sectors < run.count) {
            head = 1;
            record = 1;
        } else if (answer.sectors < run.count) {
            // Past end-of-track on head 1 with sectors still owed, the run stops with what it has
            // moved.
            return {kNoSuchSector, answer.sectors};
        }
    }
    // What was written is on the disk before the BIOS says it is.
    if (writeFrom != nullptr && ::fdatasync(fd_.get()) != 0) return {FaultOf(errno), answer.sectors};
    // Every sector was moved, and the result keeps its no-fault default.
    return answer;
}

HostAnswer UsbFloppyDrive::Read(const SectorRun& run, std::span<std::uint8_t> data) {
    // With a size code above 7 the needed length is 0, so this check passes and Transfer answers
    // no such sector.
    if (data.size() < std::size_t{run.count} * SectorLength(run.sizeCode)) return {kDriveFault, 0};
    return Transfer(run, data.data(), nullptr);
}

HostAnswer UsbFloppyDrive::Write(const SectorRun& run, std::span<const std::uint8_t> data) {
    if (data.size() < std::size_t{run.count} * SectorLength(run.sizeCode)) return {kDriveFault, 0};
    return Transfer(run, nullptr, data.data());
}

HostAnswer UsbFloppyDrive::Verify(const SectorRun& run) {
    // With neither buffer, Transfer reads each sector into scratch space and discards it.
    return Transfer(run, nullptr, nullptr);
}

HostAnswer UsbFloppyDrive::FormatTrack(const TrackLayout& layout) {
    if (writeProtected_) return {kWriteProtect, 0};
    const HostAnswer answer =
        floppyDriverKind_ ? FormatByFloppyDriver(layout, *floppyDriverKind_) : FormatByUfi(layout);
    // Whatever the kernel kept of the old format is gone from the disk now.
    ::ioctl(fd_.get(), BLKFLSBUF, 0);
    return answer;
}

HostAnswer UsbFloppyDrive::FormatByFloppyDriver(const TrackLayout& layout, DriveKind kind) {
    const std::optional<DriverTrackFormat> format = DriverTrackFormatOf(layout, kind);
    // A layout the driver's format request cannot express is answered as a format the drive does
    // not take.
    if (!format) return {kUnsupportedFormat, 0};
    const int error = FormatTrackByDriver(fd_.get(), *format);

    // The driver refuses a geometry or a track it cannot lay down as an invalid request.
    if (error == EINVAL) return {kUnsupportedFormat, 0};
    // A format moves no sectors, so the count is always 0.
    return {error == 0 ? ControllerResult{} : FaultOf(error), 0};
}

HostAnswer UsbFloppyDrive::FormatByUfi(const TrackLayout& layout) {
    // Only a plain track has candidate geometries: those with that many sectors of that size per
    // track.
    const std::vector<BlockGeometry> layouts =
        PlainTrack(layout)
            ? GeometriesOfTrack(static_cast<unsigned>(layout.ids.size()), SectorLength(layout.sizeCode))
            : std::vector<BlockGeometry>{};
    if (layouts.empty()) return {kUnsupportedFormat, 0};
    std::vector<std::uint8_t> capacities(kCapacityAnswerBytes);
    const ControllerResult listed = RunUfiCommand(
        fd_.get(), ReadFormatCapacitiesCommand(kCapacityAnswerBytes), UfiData::kFromDrive, capacities);
    // A listing that times out or fails is passed back to the caller as the drive gave it.
    if (listed.timedOut || listed.senseKey != 0) return {listed, 0};
    // The first entry is the disk's present capacity; the formattable ones follow it.
    const std::vector<FormatCapacity> offered = ParseFormatCapacities(capacities);
    const auto formattable = [&](const BlockGeometry& geometry) {
        const FormatCapacity capacity{geometry.blocks, geometry.blockLength};
        // A candidate must contain the track being formatted, and its exact blocks and block
        // length must be among the formattable entries after the first.
        return layout.cylinder < geometry.cylinders && layout.head < geometry.heads && offered.size() > 1 &&
               std::find(offered.begin() + 1, offered.end(), capacity) != offered.end();
    };
    // The earliest candidate in the order GeometriesOfTrack gives is the one formatted.
    const auto chosen = std::find_if(layouts.begin(), layouts.end(), formattable);
    if (chosen == layouts.end()) return {kUnsupportedFormat, 0};
    std::array<std::uint8_t, 12> parameters =
        FormatUnitParameters(layout.head, {chosen->blocks, chosen->blockLength});
    // The cylinder goes in the command and the head in the parameter list.
    return {RunUfiCommand(fd_.get(), FormatUnitCommand(layout.cylinder), UfiData::kToDrive, parameters), 0};
}

// Reset only drops the kernel's buffered blocks of the disk.
void UsbFloppyDrive::Reset() {
    ::ioctl(fd_.get(), BLKFLSBUF, 0);
}

}  // namespace duvo::floppy
