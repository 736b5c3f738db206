#include "platform/kernel/home_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace duvo::kernel {
namespace {

using test::TempFolder;

// Nobody, root included, can make files in /proc: it stands for a program installed read-only.
const std::filesystem::path kUnwritableFolder = "/proc";

TEST(HomeDirectoryTest, TheProgramsFolderWhenWritable) {
    TempFolder folder;
    HomeDirectoryResult home = ResolveHomeDirectory({"", (folder / "xdg").string(), "", folder / "bin"});
    // A writable folder that is not there yet does not count as writable.
    EXPECT_EQ(home.path, folder / "xdg" / "duvodisk");

    std::filesystem::create_directory(folder / "bin");
    home = ResolveHomeDirectory({"", (folder / "xdg").string(), "", folder / "bin"});
    EXPECT_EQ(home.path, folder / "bin");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "bin"));  // the probe leaves nothing behind
}

// Installed, the program never keeps a user's files beside itself, even where it could (root, a
// folder of one's own).
TEST(HomeDirectoryTest, AnInstalledProgramUsesTheConfigFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "bin");
    HomeDirectoryResult home =
        ResolveHomeDirectory({"", (folder / "xdg").string(), "", folder / "bin", /*installed=*/true});
    EXPECT_EQ(home.path, folder / "xdg" / "duvodisk");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "bin"));

    home = ResolveHomeDirectory({(folder / "mine").string(), "", "", folder / "bin", true});
    EXPECT_EQ(home.path, folder / "mine");
}

TEST(HomeDirectoryTest, DuvoHomeOverridesEverything) {
    TempFolder folder;
    HomeDirectoryResult home =
        ResolveHomeDirectory({(folder / "mine" / "home").string(), "", "", folder.path()});
    ASSERT_TRUE(home.ok()) << home.message;
    EXPECT_EQ(home.path, folder / "mine" / "home");
    EXPECT_TRUE(std::filesystem::is_directory(home.path));
}

TEST(HomeDirectoryTest, ARelativeDuvoHomeIsMadeAbsolute) {
    TempFolder folder;
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    HomeDirectoryResult home = ResolveHomeDirectory({"rel", "", "", kUnwritableFolder});
    std::filesystem::current_path(before);
    EXPECT_EQ(home.path, folder / "rel");
}

TEST(HomeDirectoryTest, AnUnwritableProgramFolderFallsBackToTheConfigFolder) {
    TempFolder folder;
    HomeDirectoryResult home =
        ResolveHomeDirectory({"", (folder / "xdg").string(), (folder / "user").string(), kUnwritableFolder});
    EXPECT_EQ(home.path, folder / "xdg" / "duvodisk");
    EXPECT_TRUE(std::filesystem::is_directory(home.path));

    // Without XDG_CONFIG_HOME, or with a relative one, ~/.config.
    for (const char* xdg : {"", "relative/config"}) {
        home = ResolveHomeDirectory({"", xdg, (folder / "user").string(), kUnwritableFolder});
        EXPECT_EQ(home.path, folder / "user" / ".config" / "duvodisk") << xdg;
    }
}

TEST(HomeDirectoryTest, SaysWhyWhenNoHomeCanBeMade) {
    TempFolder folder;
    test::WriteText(folder / "file", "x");
    HomeDirectoryResult home = ResolveHomeDirectory({(folder / "file" / "sub").string(), "", "", {}});
    EXPECT_FALSE(home.ok());
    EXPECT_NE(home.message.find("DUVO_HOME"), std::string::npos) << home.message;

    home = ResolveHomeDirectory({"", "", "", kUnwritableFolder});
    EXPECT_FALSE(home.ok());
    EXPECT_NE(home.message.find("DUVO_HOME"), std::string::npos) << home.message;
}

TEST(HomeDirectoryTest, ThisProcessKnowsItsProgramsFolder) {
    HomeDirectorySources sources = CurrentHomeDirectorySources();
    EXPECT_TRUE(std::filesystem::exists(sources.executableFolder / "duvo_kernel_tests"));
    EXPECT_FALSE(sources.installed);  // a build folder is no installation
}

}  // namespace
}  // namespace duvo::kernel
