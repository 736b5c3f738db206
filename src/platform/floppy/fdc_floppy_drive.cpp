#include "platform/floppy/fdc_floppy_drive.h"

#include <linux/fd.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/floppy/floppy_driver_kind.h"

namespace duvo::floppy {

namespace {

// Without FD_RAW_NEED_DISK: the driver would refuse the first command after a change of disk, which
// the controller itself takes; without a disk the controller's own time-out answers, as on a PC.
constexpr unsigned kCommandFlags = FD_RAW_INTR | FD_RAW_SPIN | FD_RAW_NEED_SEEK;
constexpr std::size_t kAddressFieldBytes = 4;

std::size_t SectorBytes(std::uint8_t sizeCode) {
    return std::size_t{128} << (sizeCode > 7 ? 7 : sizeCode);
}

}  // namespace

FdcFloppyDrive::FdcFloppyDrive(base::UniqueFd fd, std::string device, std::uint8_t unit)
    : fd_(std::move(fd)), device_(std::move(device)), unit_(unit) {
    if (const std::optional<DriveKind> kind = FloppyDriverKind(fd_.get())) {
        kindKnown_ = true;
        kind_ = *kind;
    }
}

// SENSE DRIVE STATUS moves nothing: it only asks.
bool FdcFloppyDrive::TakesRawCommands(int fd, std::uint8_t unit) {
    floppy_raw_cmd raw{};
    raw.cmd_count = 2;
    raw.cmd[0] = kFdcSenseDriveStatus;
    raw.cmd[1] = static_cast<std::uint8_t>(unit & 3);
    return ::ioctl(fd, FDRAWCMD, &raw) == 0 || errno != EOPNOTSUPP;
}

bool FdcFloppyDrive::ReportsKind(DriveKind& out) const {
    if (kindKnown_) out = kind_;
    return kindKnown_;
}

// The driver counts the changes of disk it has seen; polling makes it look at the change line now.
unsigned FdcFloppyDrive::changeCount() {
    floppy_drive_struct state{};
    if (::ioctl(fd_.get(), FDPOLLDRVSTAT, &state) == 0) changes_ = static_cast<unsigned>(state.generation);
    return changes_;
}

ControllerResult FdcFloppyDrive::Run(const FdcCommand& command, std::uint8_t cylinder, Density density,
                                     std::uint8_t* data, long length, bool toDrive, long& done) {
    floppy_raw_cmd raw{};
    raw.flags = kCommandFlags | (length > 0 ? (toDrive ? FD_RAW_WRITE : FD_RAW_READ) : 0);
    raw.data = data;
    raw.length = length;
    raw.rate = DataRateOf(kind_, density);
    raw.track = cylinder;
    raw.cmd_count = command.count;
    std::memcpy(raw.cmd, command.bytes.data(), command.count);
    done = 0;
    // The driver hands the controller's result back also when the command failed (and the ioctl with it).
    const int answered = ::ioctl(fd_.get(), FDRAWCMD, &raw);
    if ((answered != 0 && raw.reply_count < 3) || (raw.flags & FD_RAW_HARDFAILURE) != 0 ||
        raw.reply_count < 3)
        return {.timedOut = true};
    done = length - raw.length;
    return {.st0 = raw.reply[0], .st1 = raw.reply[1], .st2 = raw.reply[2]};
}

HostAnswer FdcFloppyDrive::Transfer(std::uint8_t opcode, const SectorRun& run, std::uint8_t* data,
                                    bool toDrive) {
    const std::size_t bytes = SectorBytes(run.sizeCode);
    const FdcCommand command = TransferCommand(opcode, unit_, run.head, run.cylinder, run.headId,
                                               run.firstRecord, run.sizeCode, run.endOfTrack, run.gap);
    long done = 0;
    const ControllerResult result =
        Run(command, run.cylinder, run.density, data, static_cast<long>(bytes * run.count), toDrive, done);
    return {result, static_cast<std::uint8_t>(static_cast<std::size_t>(done) / bytes)};
}

HostAnswer FdcFloppyDrive::Read(const SectorRun& run, std::span<std::uint8_t> data) {
    if (data.size() < SectorBytes(run.sizeCode) * run.count) return {{.timedOut = true}, 0};
    return Transfer(kFdcReadData, run, data.data(), false);
}

HostAnswer FdcFloppyDrive::Write(const SectorRun& run, std::span<const std::uint8_t> data) {
    if (data.size() < SectorBytes(run.sizeCode) * run.count) return {{.timedOut = true}, 0};
    // The driver copies the data in before the controller writes it: a copy keeps ours untouched.
    std::vector<std::uint8_t> copy(data.begin(), data.end());
    return Transfer(kFdcWriteData, run, copy.data(), true);
}

// The controller reads the sectors and checks their CRC; the data is not wanted.
HostAnswer FdcFloppyDrive::Verify(const SectorRun& run) {
    std::vector<std::uint8_t> scratch(SectorBytes(run.sizeCode) * run.count);
    return Transfer(kFdcReadData, run, scratch.data(), false);
}

HostAnswer FdcFloppyDrive::FormatTrack(const TrackLayout& layout) {
    std::vector<std::uint8_t> fields;
    fields.reserve(layout.ids.size() * kAddressFieldBytes);
    for (const SectorId& id : layout.ids) fields.insert(fields.end(), {id.c, id.h, id.r, id.n});
    const FdcCommand command =
        FormatCommand(unit_, layout.head, layout.sizeCode, static_cast<std::uint8_t>(layout.ids.size()),
                      layout.gap, layout.fill);
    long done = 0;
    return {Run(command, layout.cylinder, layout.density, fields.data(), static_cast<long>(fields.size()),
                true, done),
            0};
}

void FdcFloppyDrive::Reset() {
    ::ioctl(fd_.get(), FDRESET, FD_RESET_ALWAYS);
}

}  // namespace duvo::floppy
