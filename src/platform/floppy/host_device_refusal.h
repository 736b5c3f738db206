#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/floppy/host_device_facts.h"

namespace duvo::floppy {

// No floppy disk holds more than this; a device that does is no floppy drive.
inline constexpr std::uint64_t kLargestFloppyBytes = 3 * 1024 * 1024;

// Why the path may not stand for a floppy drive, or nothing when it may. Only a floppy drive, whole,
// that nothing has mounted and the user may open, is ever opened for writing.
std::optional<std::string> HostDeviceRefusal(const std::filesystem::path& path, const HostDeviceFacts& facts);

// Said when the user may not open the device: which group to join.
std::string NotAllowedMessage(const std::filesystem::path& path, const std::string& group);

}  // namespace duvo::floppy
