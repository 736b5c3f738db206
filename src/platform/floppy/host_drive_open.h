#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/floppy/host_drive.h"

namespace duvo::floppy {

struct HostDriveOpening {
    std::unique_ptr<HostDrive> drive;  // null when refused
    std::string refusal;
};

// Opens the host's floppy drive at the path, after the safety checks, with the back end its driver
// needs.
HostDriveOpening OpenHostDrive(const std::filesystem::path& device);

}  // namespace duvo::floppy
