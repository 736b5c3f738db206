#pragma once

#include <filesystem>
#include <string>

#include "platform/base/unique_fd.h"
#include "platform/floppy/host_device_facts.h"

namespace duvo::floppy {

// A floppy drive of the host, opened for this program alone, or why it was not.
struct OpenedHostDevice {
    base::UniqueFd fd;
    bool floppyDriver = false;  // driven through the floppy driver's raw commands
    DeviceNumber number;
    bool writeProtected = false;  // the disk in it takes no writes, so it was opened for reading only
    std::string refusal;          // empty when opened
    bool ok() const { return fd.valid(); }
};

// Checks the path (host_device_refusal.h), then opens it exclusively: nobody else may have it open
// the same way, nor mount it, while it is ours. Nothing is written to a path that fails a check.
OpenedHostDevice OpenHostDevice(const std::filesystem::path& path);

// The exclusive open alone, of a block device that passed the checks as `expected`: refused when the
// path has since come to name another device.
OpenedHostDevice OpenExclusively(const std::filesystem::path& path, const HostDeviceFacts& expected);

}  // namespace duvo::floppy
