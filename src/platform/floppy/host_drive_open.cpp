#include "platform/floppy/host_drive_open.h"

#include "platform/floppy/fdc_floppy_drive.h"
#include "platform/floppy/floppy_driver_kind.h"
#include "platform/floppy/host_device_open.h"
#include "platform/floppy/usb_floppy_drive.h"

namespace duvo::floppy {

HostDriveOpening OpenHostDrive(const std::filesystem::path& device) {
    OpenedHostDevice opened = OpenHostDevice(device);
    if (!opened.ok()) return {nullptr, std::move(opened.refusal)};
    // The select bits name the drive on its controller (minor bits 0-1); the driver picks the controller.
    const auto unit = static_cast<std::uint8_t>(opened.number.minor & 3);
    if (opened.floppyDriver && FdcFloppyDrive::TakesRawCommands(opened.fd.get(), unit))
        return {std::make_unique<FdcFloppyDrive>(std::move(opened.fd), device.string(), unit), {}};
    // Without raw commands the floppy driver's drive is a block device like a USB drive's: it reads and
    // writes the disks the driver recognises, and formats through the driver's own format requests.
    const std::optional<DriveKind> kind =
        opened.floppyDriver ? FloppyDriverKind(opened.fd.get()) : std::nullopt;
    return {std::make_unique<UsbFloppyDrive>(std::move(opened.fd), device.string(), opened.writeProtected,
                                             kind),
            {}};
}

}  // namespace duvo::floppy
