#include "platform/floppy/medium_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace duvo::floppy {
namespace {

TEST(MediumLockTest, OneHolderAtATimeAndNoFileLeftBehind) {
    duvo::test::TempFolder folder;
    const std::filesystem::path disk = folder / "disk.img";
    duvo::test::WriteText(disk, "disk");
    EXPECT_FALSE(MediumLock::HeldElsewhere(disk));

    MediumLock first;
    ASSERT_EQ(first.Acquire(disk), MediumLock::Result::kLocked);
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(std::filesystem::exists(MediumLock::LockFileFor(disk)));
    EXPECT_TRUE(MediumLock::HeldElsewhere(disk));
    MediumLock second;
    EXPECT_EQ(second.Acquire(disk), MediumLock::Result::kHeldElsewhere);
    EXPECT_FALSE(second.held());

    // Saving the disk replaces its file; the lock beside it holds on.
    std::filesystem::rename(disk, folder / "old.img");
    duvo::test::WriteText(disk, "saved");
    EXPECT_TRUE(MediumLock::HeldElsewhere(disk));

    MediumLock moved = std::move(first);
    EXPECT_TRUE(moved.held());
    moved.Release();
    EXPECT_FALSE(std::filesystem::exists(MediumLock::LockFileFor(disk)));
    EXPECT_FALSE(MediumLock::HeldElsewhere(disk));
    EXPECT_EQ(second.Acquire(disk), MediumLock::Result::kLocked);

    // A disk without a file has nothing to lock; a folder we may not write cannot hold a lock file.
    EXPECT_EQ(MediumLock().Acquire({}), MediumLock::Result::kCannotLock);
    EXPECT_EQ(MediumLock().Acquire(folder / "missing" / "disk.img"), MediumLock::Result::kCannotLock);
}

}  // namespace
}  // namespace duvo::floppy
