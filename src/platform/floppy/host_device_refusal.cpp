/*
 * Turns gathered facts into the first reason a path may not be used. The checks run in a fixed
 * order: node kind, partition, a non-removable disk outside the floppy driver, size, mount, then
 * permission. So a mounted partition is refused as a partition, and permission is judged only for
 * an otherwise acceptable drive.
 */
#include "platform/floppy/host_device_refusal.h"

namespace duvo::floppy {

std::optional<std::string> HostDeviceRefusal(const std::filesystem::path& path,
                                             const HostDeviceFacts& facts) {
    const std::string name = path.string();
    using Node = HostDeviceFacts::Node;
    switch (facts.node) {
        case Node::kMissing:
            return name + " does not exist.";
        case Node::kRegularFile:
            return name + " is a file, not a floppy drive. A disk kept in a file goes into a drive with " +
                   "--insert FILE.";
        case Node::kDirectory:
        case Node::kOther:
            return name +
                   " is not a floppy drive: a floppy drive is a block device, like /dev/fd0 or /dev/sdb.";
        case Node::kBlockDevice:
            break;
    }
    if (facts.partition) return name + " is a partition of a disk, not a floppy drive. Name the whole drive.";
    // A drive of the floppy driver passes here even when sysfs does not call it removable.
    if (!facts.floppyDriver && !facts.removable)
        return name + " is not a floppy drive: its disk cannot be taken out.";
    // The limit is 3,145,728 bytes. A 2,949,120-byte disk passes, and so does a drive reporting 0
    // bytes with no medium in it.
    if (facts.bytes > kLargestFloppyBytes)
        return name + " holds " + std::to_string(facts.bytes) +
               " bytes, more than any floppy disk: it is not a floppy drive.";
    if (facts.mounted) return name + " is mounted. Unmount it (umount) and try again.";
    if (!facts.mayOpen) return NotAllowedMessage(path, facts.group);
    return std::nullopt;
}

std::string NotAllowedMessage(const std::filesystem::path& path, const std::string& group) {
    return "You may not use " + path.string() + ". Join the group " + group + " (sudo usermod -aG " + group +
           " $USER), log in again and try again.";
}

}  // namespace duvo::floppy
