#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace duvo::floppy {

// A block device as the kernel numbers it.
struct DeviceNumber {
    unsigned major = 0;
    unsigned minor = 0;
    friend bool operator==(const DeviceNumber&, const DeviceNumber&) = default;
};

// The mount table of this process (/proc/self/mountinfo); empty when it cannot be read.
std::string ReadMountTable();

// Whether any of the devices is mounted, by the mount table's device numbers (field 3, "major:minor"),
// which name the device however the mount named it.
bool AnyMounted(std::string_view mountTable, const std::vector<DeviceNumber>& devices);

}  // namespace duvo::floppy
