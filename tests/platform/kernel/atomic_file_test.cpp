#include "platform/kernel/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace duvo::kernel {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(AtomicFileTest, ASaveReplacesTheFileAndLeavesNothingBeside) {
    TempFolder dir;
    WriteText(dir / "A.IMG", "old");
    ASSERT_TRUE(WriteFileAtomically(dir / "A.IMG", Bytes("new")).ok());
    EXPECT_EQ(ReadText(dir / "A.IMG"), "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"A.IMG"});
}

TEST(AtomicFileTest, ASaveThatCannotBeMadeSaysWhyAndKeepsTheOldFile) {
    TempFolder dir;
    const AtomicWriteResult missing = WriteFileAtomically(dir / "no folder" / "A.IMG", Bytes("new"));
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.problem.find("No such file"), std::string::npos) << missing.problem;

    std::filesystem::create_symlink("loop", dir / "loop");
    EXPECT_FALSE(WriteFileAtomically(dir / "loop", Bytes("new")).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "loop"));
}

// What a killed save leaves is ours to take away at the next start; a save still running holds its
// temporary, and files that only look alike, or belong to nobody's save, stay.
TEST(AtomicFileTest, StaleSaveTemporariesAreRemovedAndNothingElse) {
    TempFolder dir;
    const std::vector<std::string> stale = {"A.IMG.duvo-save-Ab12Cd", "DUV4W.INI.duvo-save-zzzzzz"};
    const std::vector<std::string> kept = {
        "A.IMG",                     // the disk itself
        "A.IMG.XXXXXX",              // somebody else's temporary
        "A.IMG.duvo-save-short",     // not six characters after the mark
        "A.IMG.duvo-save-Ab12Cd.x",  // the mark not at the end
        "running.duvo-save-123456",  // a save still writing it
    };
    for (const std::string& name : stale) WriteText(dir / name, "half a disk");
    for (const std::string& name : kept) WriteText(dir / name, "keep");
    std::filesystem::create_directory(dir / "folder.duvo-save-abcdef");
    const int running = ::open((dir / "running.duvo-save-123456").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    RemoveStaleSaveTemporaries(dir.path());
    std::vector<std::string> expected = kept;
    expected.push_back("folder.duvo-save-abcdef");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected);
    ::close(running);
}

}  // namespace
}  // namespace duvo::kernel
