/*
 * Wraps one UFI command in a Linux SG_IO request and turns the reply into a ControllerResult:
 * success, a timeout, or a sense key and code. The data buffer is passed only when a direction is
 * given.
 */
#include "platform/floppy/scsi_generic.h"

#include <scsi/sg.h>
#include <sys/ioctl.h>

#include <array>
#include <cerrno>

namespace duvo::floppy {

namespace {

// Formatting a track takes a USB drive a few seconds; nothing it does takes half a minute.
constexpr unsigned kCommandTimeoutMs = 30000;
constexpr std::uint8_t kIllegalRequest = 0x05;
constexpr std::uint8_t kInvalidCommandField = 0x24;
constexpr std::uint8_t kHardwareError = 0x04;
constexpr unsigned kHostTimeout = 0x03;  // DID_TIME_OUT

int DirectionOf(UfiData direction) {
    switch (direction) {
        case UfiData::kToDrive:
            return SG_DXFER_TO_DEV;
        case UfiData::kFromDrive:
            return SG_DXFER_FROM_DEV;
        case UfiData::kNone:
            break;
    }
    return SG_DXFER_NONE;
}

}  // namespace

ControllerResult RunUfiCommand(int fd, const UfiCommand& command, UfiData direction,
                               std::span<std::uint8_t> data) {
    // A local copy, because the SG_IO header's command pointer is not const.
    UfiCommand bytes = command;
    std::array<std::uint8_t, 32> sense{};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.cmd_len = static_cast<unsigned char>(bytes.size());
    io.cmdp = bytes.data();
    io.dxfer_direction = DirectionOf(direction);
    io.dxferp = direction == UfiData::kNone ? nullptr : data.data();
    io.dxfer_len = direction == UfiData::kNone ? 0 : static_cast<unsigned>(data.size());
    io.sbp = sense.data();
    io.mx_sb_len = static_cast<unsigned char>(sense.size());
    io.timeout = kCommandTimeoutMs;
    if (::ioctl(fd, SG_IO, &io) != 0) {
        // The device does not take SG_IO at all, so it reads as ILLEGAL REQUEST with INVALID
        // COMMAND FIELD, like a drive refusing the command; any other ioctl failure counts as a
        // timeout.
        if (errno == ENOTTY || errno == EINVAL)
            return {.senseKey = kIllegalRequest, .senseCode = kInvalidCommandField};
        return {.timedOut = true};
    }
    if ((io.info & SG_INFO_OK_MASK) == SG_INFO_OK) return {};
    if (io.host_status == kHostTimeout) return {.timedOut = true};
    // Only sense bytes the drive wrote are parsed; a zero key gives no reason and falls through to
    // a hardware error.
    if (io.sb_len_wr > 0) {
        const UfiSense said = ParseSense(std::span<const std::uint8_t>(sense.data(), io.sb_len_wr));
        if (said.key != 0) return {.senseKey = said.key, .senseCode = said.code};
    }
    return {.senseKey = kHardwareError};
}

}  // namespace duvo::floppy
