#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/floppy/mount_table.h"

namespace duvo::floppy {

// What the host tells about a path the user named as a floppy drive, before anything is opened.
struct HostDeviceFacts {
    enum class Node { kMissing, kRegularFile, kDirectory, kBlockDevice, kOther };
    Node node = Node::kMissing;
    DeviceNumber number;        // of a block device
    bool floppyDriver = false;  // a drive of the PC floppy controller, as the Linux floppy driver shows it
    bool partition = false;     // a part of a disk rather than the whole of it
    bool removable = false;     // its medium can be taken out
    std::uint64_t bytes = 0;    // what the medium in it holds now (0 without one)
    bool mounted = false;       // it, or a partition of it, is mounted
    bool mayOpen = false;       // the user may open it for reading and writing
    std::string group;          // the group the device belongs to
};

// The Linux floppy driver's block devices.
inline constexpr unsigned kFloppyDriverMajor = 2;

// Looks at the path, the block device's description under `sysfs` and the mount table. Nothing is
// opened.
HostDeviceFacts GatherHostDeviceFacts(const std::filesystem::path& path,
                                      const std::filesystem::path& sysfs = "/sys",
                                      std::string_view mountTable = ReadMountTable());

}  // namespace duvo::floppy
