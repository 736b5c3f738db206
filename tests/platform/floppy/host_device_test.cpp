/*
 * Covers the checks made before a host block device is used as a floppy drive.
 * GatherHostDeviceFacts reads the node, the sysfs description and the mount table into
 * HostDeviceFacts. HostDeviceRefusal turns those facts into a refusal message or none.
 * OpenHostDevice and OpenExclusively open a device only once it passes. Tests that need root, a
 * block node or a loop device skip themselves when the run lacks them. Each refusal must leave the
 * path and its bytes unchanged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include "platform/floppy/host_device_facts.h"
#include "platform/floppy/host_device_open.h"
#include "platform/floppy/host_device_refusal.h"
#include "platform/floppy/loop_device.h"
#include "platform/floppy/mount_table.h"
#include "support/temp_folder.h"

namespace duvo::floppy {
namespace {

namespace fs = std::filesystem;
using Node = HostDeviceFacts::Node;

// A USB floppy drive holding a 1.44 meg disk: the one kind of block device that passes.
HostDeviceFacts UsbFloppy() {
    // Major 8, minor 16, holding 1474560 bytes (2880 sectors of 512 bytes); each case below
    // changes one fact of this drive.
    return {.node = Node::kBlockDevice,
            .number = {8, 16},
            .floppyDriver = false,
            .partition = false,
            .removable = true,
            .bytes = 1474560,
            .mounted = false,
            .mayOpen = true,
            .group = "disk"};
}

TEST(HostDeviceRefusal, OnlyAWholeUnmountedFloppyDriveTheUserMayOpenPasses) {
    struct Case {
        const char* what;
        void (*change)(HostDeviceFacts&);
        const char* refusal;  // a part of the message; nullptr: accepted
    };
    // A size of zero (no disk) passes, and so do 2949120 bytes, a 2.88 meg disk. The floppy
    // driver's own drive passes even though it is not removable.
    const Case cases[] = {
        {"a USB floppy drive", [](HostDeviceFacts&) {}, nullptr},
        {"a USB floppy drive without a disk", [](HostDeviceFacts& f) { f.bytes = 0; }, nullptr},
        {"a 2.88 meg disk", [](HostDeviceFacts& f) { f.bytes = 2949120; }, nullptr},
        {"the floppy driver's drive, shown as not removable",
         [](HostDeviceFacts& f) {
             f.floppyDriver = true;
             f.removable = false;
             f.number = {2, 0};
         },
         nullptr},
        {"nothing there", [](HostDeviceFacts& f) { f.node = Node::kMissing; }, "/dev/x does not exist."},
        {"a regular file", [](HostDeviceFacts& f) { f.node = Node::kRegularFile; },
         "is a file, not a floppy drive"},
        {"a directory", [](HostDeviceFacts& f) { f.node = Node::kDirectory; },
         "a floppy drive is a block device"},
        {"a character device", [](HostDeviceFacts& f) { f.node = Node::kOther; },
         "a floppy drive is a block device"},
        {"a partition", [](HostDeviceFacts& f) { f.partition = true; }, "is a partition of a disk"},
        {"a fixed disk (or a loop device)", [](HostDeviceFacts& f) { f.removable = false; },
         "its disk cannot be taken out"},
        {"a memory stick", [](HostDeviceFacts& f) { f.bytes = 4ull << 30; }, "more than any floppy disk"},
        {"one byte more than 3 MB", [](HostDeviceFacts& f) { f.bytes = kLargestFloppyBytes + 1; },
         "more than any floppy disk"},
        {"a mounted drive", [](HostDeviceFacts& f) { f.mounted = true; }, "/dev/x is mounted. Unmount it"},
        {"a drive the user may not open", [](HostDeviceFacts& f) { f.mayOpen = false; },
         "Join the group disk (sudo usermod -aG disk $USER)"},
    };
    for (const Case& c : cases) {
        HostDeviceFacts facts = UsbFloppy();
        c.change(facts);
        // The path appears only in the messages, as "/dev/x does not exist." shows.
        const std::optional<std::string> refusal = HostDeviceRefusal("/dev/x", facts);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(refusal) << c.what << ": " << refusal.value_or("");
        } else {
            ASSERT_TRUE(refusal) << c.what;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << c.what << ": " << *refusal;
        }
    }
}

TEST(MountTable, FindsADeviceOrItsPartitionByNumber) {
    // Lines in the layout of /proc/self/mountinfo, whose third field is the major:minor number of
    // the mounted device.
    const std::string table =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw\n"
        "61 22 8:17 / /media/usb rw shared:30 - vfat /dev/sdb1 rw\n";
    EXPECT_TRUE(AnyMounted(table, {{8, 1}}));
    // One mounted number in the list is enough: 8:17 is mounted, though 8:16 is not.
    EXPECT_TRUE(AnyMounted(table, {{8, 16}, {8, 17}}));
    EXPECT_FALSE(AnyMounted(table, {{8, 16}}));
    EXPECT_FALSE(AnyMounted(table, {{2, 0}}));
    // Lines that are too short, or whose minor is not a number, are skipped rather than taken as
    // mounted.
    EXPECT_FALSE(AnyMounted("garbage\n1 2\n1 2 8\n1 2 8:x /\n", {{8, 16}}));
    EXPECT_FALSE(AnyMounted("", {{8, 16}}));
}

// Paths that are no block device are refused before anything is opened, and stay as they were.
TEST(HostDeviceOpen, RefusesWhatIsNoBlockDeviceAndLeavesItAlone) {
    test::TempFolder folder;
    const fs::path file = folder / "disk.img";
    const std::string content(1474560, '\xF6');
    test::WriteText(file, content);
    struct Case {
        fs::path path;
        const char* refusal;
    };
    const Case cases[] = {
        {file, "is a file, not a floppy drive"},
        {folder.path(), "a floppy drive is a block device"},
        {"/dev/null", "a floppy drive is a block device"},
        {folder / "missing", "does not exist"},
    };
    for (const Case& c : cases) {
        // These paths are refused on what they are, before any open.
        const OpenedHostDevice opened = OpenHostDevice(c.path);
        EXPECT_FALSE(opened.ok()) << c.path;
        EXPECT_NE(opened.refusal.find(c.refusal), std::string::npos) << opened.refusal;
    }
    // The refused file keeps its bytes, and no file appears at the missing path.
    EXPECT_EQ(test::ReadText(file), content);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// A block node with made-up numbers and a made-up description of it: how the facts are gathered.
TEST(HostDeviceFacts, ComeFromTheDescriptionOfTheDeviceAndTheMountTable) {
    test::TempFolder folder;
    const fs::path node = folder / "sdb";
    // Makes a real block node with a made-up number, so the node check passes without hardware.
    if (::mknod(node.c_str(), S_IFBLK | 0600, ::makedev(8, 16)) != 0)
        GTEST_SKIP() << "making a block device node needs root (or CAP_MKNOD), which this run has not";
    const fs::path sysfs = folder / "sys";
    // The description is looked up by major:minor under the given sysfs root, here a folder of the
    // test.
    const fs::path block = sysfs / "dev/block/8:16";
    fs::create_directories(block / "sdb1");
    test::WriteText(block / "removable", "1\n");
    // The size file counts 512-byte sectors: 2880 x 512 = 1474560 bytes.
    test::WriteText(block / "size", "2880\n");
    test::WriteText(block / "sdb1/partition", "1\n");
    // sdb1 is a partition of the drive with number 8:17, which ties the mount table below to this
    // drive.
    test::WriteText(block / "sdb1/dev", "8:17\n");

    HostDeviceFacts facts = GatherHostDeviceFacts(node, sysfs, "");
    EXPECT_EQ(facts.node, Node::kBlockDevice);
    EXPECT_EQ(facts.number, (DeviceNumber{8, 16}));
    EXPECT_TRUE(facts.removable);
    EXPECT_FALSE(facts.partition);
    EXPECT_FALSE(facts.floppyDriver);
    EXPECT_EQ(facts.bytes, 1474560u);
    EXPECT_FALSE(facts.mounted);
    EXPECT_FALSE(HostDeviceRefusal(node, facts));

    facts = GatherHostDeviceFacts(node, sysfs, "61 22 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n");
    // Only 8:17 is listed, yet the drive 8:16 counts as mounted because that is its partition.
    EXPECT_TRUE(facts.mounted) << "a mounted partition keeps the whole drive busy";

    test::WriteText(block / "removable", "0\n");
    EXPECT_FALSE(GatherHostDeviceFacts(node, sysfs, "").removable);
    fs::remove_all(block);
    // With the description gone, removable stays false.
    EXPECT_FALSE(GatherHostDeviceFacts(node, sysfs, "").removable) << "no description: nothing is assumed";
}

TEST(HostDeviceOpen, RefusesALoopDeviceAndOneInUseElsewhere) {
    test::TempFolder folder;
    const fs::path file = folder / "disk.img";
    const std::string content(1474560, '\x5A');
    test::WriteText(file, content);
    const test::LoopDevice loop(file);
    if (loop.path().empty()) GTEST_SKIP() << "no loop device here (losetup needs root and /dev/loop-control)";

    const OpenedHostDevice opened = OpenHostDevice(loop.path());
    EXPECT_FALSE(opened.ok());
    // A loop device reports its disk as not removable, and it is refused on that ground.
    EXPECT_NE(opened.refusal.find("its disk cannot be taken out"), std::string::npos) << opened.refusal;

    // The exclusive open alone, as if the checks had passed. A path that has come to name another
    // device since it was checked is let go again.
    const HostDeviceFacts facts = GatherHostDeviceFacts(loop.path());
    HostDeviceFacts stale = facts;
    // Facts whose number no longer matches the device at the path.
    stale.number.minor += 1;
    EXPECT_NE(OpenExclusively(loop.path(), stale).refusal.find("changed while it was being checked"),
              std::string::npos);
    // Someone else holds the device.
    const base::UniqueFd other(::open(loop.path().c_str(), O_RDONLY | O_EXCL));
    ASSERT_TRUE(other.valid());
    const OpenedHostDevice busy = OpenExclusively(loop.path(), facts);
    EXPECT_FALSE(busy.ok());
    EXPECT_NE(busy.refusal.find("is in use by another program"), std::string::npos) << busy.refusal;

    // Nothing was written to the file behind the loop device.
    EXPECT_EQ(test::ReadText(file), content);
}

}  // namespace
}  // namespace duvo::floppy
