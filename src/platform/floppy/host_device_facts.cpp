/*
 * Gathers facts about a path from stat, access, sysfs and the mount table, without opening it. The
 * node's kind decides how far it goes. Files, directories and other nodes stop once group and
 * access are known. Only a block device gets its major:minor, its sysfs entry under dev/block, and
 * a mount check that covers it and its partitions. A failed stat leaves every field at its
 * default, with node kMissing.
 */
#include "platform/floppy/host_device_facts.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace duvo::floppy {

namespace {

namespace fs = std::filesystem;

// sysfs gives size in 512-byte units whatever the disk's own sector size, so a size of 2880 reads
// as 1,474,560 bytes.
constexpr std::uint64_t kBytesPerSysfsSector = 512;

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::uint64_t NumberIn(const fs::path& file) {
    try {
        // A missing, empty or non-numeric file reads as 0, so a missing removable file means not
        // removable and a missing size means 0 bytes.
        return std::stoull(FirstLine(file));
    } catch (const std::exception&) {
        return 0;
    }
}

bool ParseNumber(const std::string& text, DeviceNumber& out) {
    return std::sscanf(text.c_str(), "%u:%u", &out.major, &out.minor) == 2;
}

// The device and the partitions on it: a mount of any of them keeps the whole disk busy.
std::vector<DeviceNumber> DeviceAndPartitions(const fs::path& block, DeviceNumber number) {
    std::vector<DeviceNumber> devices{number};
    std::error_code error;
    // If the block directory cannot be listed, the error is set and the loop runs zero times, so
    // only the device itself is checked against the mount table.
    for (const fs::directory_entry& entry : fs::directory_iterator(block, error)) {
        DeviceNumber part;
        if (fs::exists(entry.path() / "partition", error) &&
            ParseNumber(FirstLine(entry.path() / "dev"), part))
            devices.push_back(part);
    }
    return devices;
}

std::string GroupName(gid_t gid) {
    const group* found = ::getgrgid(gid);
    // Without a group entry, the numeric gid stands in for the name in the message.
    return found != nullptr ? found->gr_name : std::to_string(gid);
}

}  // namespace

HostDeviceFacts GatherHostDeviceFacts(const fs::path& path, const fs::path& sysfs,
                                      std::string_view mountTable) {
    HostDeviceFacts facts;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return facts;
    facts.group = GroupName(status.st_gid);
    facts.mayOpen = ::access(path.c_str(), R_OK | W_OK) == 0;
    if (S_ISREG(status.st_mode)) {
        facts.node = HostDeviceFacts::Node::kRegularFile;
        return facts;
    }
    if (S_ISDIR(status.st_mode)) {
        facts.node = HostDeviceFacts::Node::kDirectory;
        return facts;
    }
    if (!S_ISBLK(status.st_mode)) {
        facts.node = HostDeviceFacts::Node::kOther;
        return facts;
    }
    facts.node = HostDeviceFacts::Node::kBlockDevice;
    facts.number = {::major(status.st_rdev), ::minor(status.st_rdev)};
    facts.floppyDriver = facts.number.major == kFloppyDriverMajor;
    const fs::path block =
        sysfs / "dev/block" / (std::to_string(facts.number.major) + ":" + std::to_string(facts.number.minor));
    std::error_code error;
    facts.partition = fs::exists(block / "partition", error);
    facts.removable = NumberIn(block / "removable") != 0;
    facts.bytes = NumberIn(block / "size") * kBytesPerSysfsSector;
    facts.mounted = AnyMounted(mountTable, DeviceAndPartitions(block, facts.number));
    return facts;
}

}  // namespace duvo::floppy
