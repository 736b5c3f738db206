#include "platform/floppy/medium_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/floppy/lock_release_on_signal.h"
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

// A run ended by Ctrl+C or a termination signal leaves no lock file, a lock let go before it none
// either, and the signal still ends the run as it would have.
TEST(MediumLockTest, ATerminatingSignalTakesTheHeldLockFilesAway) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        duvo::test::TempFolder folder;
        const std::filesystem::path held = folder / "held.img";
        const std::filesystem::path other = folder / "other.img";
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReleaseLocksOnTerminatingSignals();
            MediumLock lock;
            MediumLock released;
            const bool locked = lock.Acquire(held) == MediumLock::Result::kLocked &&
                                released.Acquire(other) == MediumLock::Result::kLocked;
            released.Release();
            const char answer = locked ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        ASSERT_EQ(::read(ready[0], &answer, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(answer, 'y');
        EXPECT_TRUE(std::filesystem::exists(MediumLock::LockFileFor(held)));
        ::kill(child, signalNumber);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber);
        EXPECT_FALSE(std::filesystem::exists(MediumLock::LockFileFor(held)));
        EXPECT_FALSE(std::filesystem::exists(MediumLock::LockFileFor(other)));
    }
}

}  // namespace
}  // namespace duvo::floppy
