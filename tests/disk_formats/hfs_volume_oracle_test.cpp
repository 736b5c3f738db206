// A volume laid down from the templates, checked by hfsutils, which we did not write.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "disk_formats/hfs_date.h"
#include "disk_formats/hfs_mdb_layout.h"
#include "disk_formats/hfs_sector_description.h"
#include "disk_formats/mac_template_set.h"

namespace duvo::disk_formats {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kVolumeSectors = 2880;

// A "1.44 meg (MAC)" disk as a format leaves it: boot blocks filled, the six templates at their places
// with the two MDB dates set to the present, every other sector zero.
std::vector<std::uint8_t> FreshVolumeImage(const LocalClock& clock) {
    std::vector<std::uint8_t> image(kVolumeSectors * kHfsSectorBytes, 0);
    std::fill_n(image.begin(), kBootBlockSectors * kHfsSectorBytes, kBootBlockFill);
    for (const MacTemplate& sector : MacTemplateSet()) {
        std::copy(sector.bytes.begin(), sector.bytes.end(),
                  image.begin() + sector.logicalSector * kHfsSectorBytes);
    }
    const auto mdb = image.begin() + FindMacTemplate("BLK003_BIN")->logicalSector * kHfsSectorBytes;
    const HfsDiskDate created = HfsDateNow(clock);
    std::copy(created.begin(), created.end(), mdb + kDrCrDate);
    const HfsDiskDate modified = HfsDateNow(clock);
    std::copy(modified.begin(), modified.end(), mdb + kDrLsMod);
    return image;
}

struct ToolRun {
    int exitCode;
    std::string output;  // standard output and error together
};

ToolRun RunShell(const std::string& command) {
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HfsUtilsOracle : public ::testing::Test {
  protected:
    void SetUp() override {
        if (RunShell("for tool in hmount hvol hls hcopy humount; do command -v $tool || exit 1; done")
                .exitCode != 0) {
            GTEST_SKIP() << "hfsutils (hmount, hvol, hls, hcopy, humount) is not installed; "
                            "scripts/install-deps installs it";
        }
        std::string pattern = (fs::temp_directory_path() / "duvo_hfs_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // hfsutils keeps its mounted volume in $HOME/.hcwd; the temporary folder is that home. Dates are
    // shown in universal time so that they read as the clock gave them.
    ToolRun Hfs(const std::string& command) const {
        return RunShell("cd '" + dir_.string() + "' && HOME='" + dir_.string() + "' TZ=UTC0 " + command +
                        " 2>&1");
    }

    fs::path dir_;
};

TEST_F(HfsUtilsOracle, MountsAFreshVolumeWithItsInvisibleDesktopFile) {
    namespace chrono = std::chrono;
    const chrono::sys_seconds formatted = chrono::sys_days{chrono::year{2026} / 12 / 12} + chrono::hours{15} +
                                          chrono::minutes{7} + chrono::seconds{42};
    const std::vector<std::uint8_t> image =
        FreshVolumeImage([&] { return formatted.time_since_epoch().count(); });
    {
        std::ofstream file(dir_ / "volume.img", std::ios::binary);
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(file.good());
    }

    const ToolRun mount = Hfs("hmount volume.img");
    ASSERT_EQ(mount.exitCode, 0) << mount.output;
    EXPECT_NE(mount.output.find("Volume name is \"untitled\""), std::string::npos) << mount.output;

    const ToolRun volume = Hfs("hvol");
    EXPECT_EQ(volume.exitCode, 0) << volume.output;
    EXPECT_NE(volume.output.find("Volume name is \"untitled\""), std::string::npos) << volume.output;
    EXPECT_NE(volume.output.find("Volume was created on Sat Dec 12 15:07:42 2026"), std::string::npos)
        << volume.output;
    EXPECT_NE(volume.output.find("Volume has 1448448 bytes free"), std::string::npos) << volume.output;

    const ToolRun listing = Hfs("hls -la");
    EXPECT_EQ(listing.exitCode, 0) << listing.output;
    // An invisible file ("fi") of type FNDR by ERIK: 321 bytes of resource fork, no data fork.
    EXPECT_EQ(listing.output, "fi FNDR/ERIK       321         0 Mar  6  1995 Desktop\n");
    EXPECT_EQ(Hfs("hls").output, "") << "the Desktop file is invisible";

    // The resource fork, reached through the file's extent record, is the Desktop template's first
    // 321 bytes. MacBinary puts it at 128, after the header and an empty data fork.
    const ToolRun copy = Hfs("hcopy -m :Desktop desktop.bin");
    EXPECT_EQ(copy.exitCode, 0) << copy.output;
    std::ifstream copied(dir_ / "desktop.bin", std::ios::binary);
    const std::vector<char> macBinary{std::istreambuf_iterator<char>(copied), {}};
    ASSERT_GE(macBinary.size(), 128u + 321u);
    const HfsSector& fork = FindMacTemplate("BLK0113_BIN")->bytes;
    EXPECT_TRUE(std::equal(fork.begin(), fork.begin() + 321, macBinary.begin() + 128,
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));

    const ToolRun unmount = Hfs("humount");
    EXPECT_EQ(unmount.exitCode, 0) << unmount.output;
    EXPECT_EQ(unmount.output, "");
}

}  // namespace
}  // namespace duvo::disk_formats
