// ImageDisk files checked both ways by a tool we did not write (libdsk's dsktrans): disks the program
// formats and keeps as .imd read back to the very sectors of our raw save, and .imd files dsktrans
// makes of images mkfs.fat and mformat made are disks the program recognises as mtools does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "disk_formats/disk_type_table.h"
#include "platform/dos/fat/mtools.h"
#include "platform/floppy/media_file.h"
#include "support/temp_folder.h"

namespace duvo::cli {
namespace {

namespace mtools = dos::fat::test;

std::string Quote(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

mtools::ToolRun Duvo(const test::TempFolder& home, const std::string& arguments) {
    return mtools::RunTool("DUVO_HOME=" + Quote(home.path()) + " '" DUVO_EXECUTABLE "' " + arguments);
}

mtools::ToolRun Dsktrans(const std::string& from, const std::string& to, const std::filesystem::path& in,
                         const std::filesystem::path& out, const std::string& format = "") {
    return mtools::RunTool("dsktrans -itype " + from + " -otype " + to +
                           (format.empty() ? "" : " -format " + format) + " " + Quote(in) + " " + Quote(out));
}

// The number before " free" in what the program printed; 0 when there is none.
std::uint64_t FreeBytesShown(const std::string& output) {
    const auto end = output.find(" free");
    if (end == std::string::npos) return 0;
    std::string digits;
    for (auto at = output.rfind(' ', end - 1) + 1; at < end; ++at) {
        if (output[at] >= '0' && output[at] <= '9') digits += output[at];
    }
    return digits.empty() ? 0 : std::stoull(digits);
}

struct FormattedCase {
    int type;
    const char* kind;  // the drive that offers the type
};

// Every type that ImageDisk can hold: all but the two of 1 Mbps.
constexpr FormattedCase kFormattedCases[] = {
    {0, "1200"}, {1, "1200"}, {2, "1440"}, {3, "1440"}, {4, "1200"},
    {5, "1200"}, {6, "1440"}, {7, "1440"}, {8, "1440"}, {9, "1440"},
};

TEST(ImageDiskOracle, EveryTypeKeptAsImdReadsBackThroughDsktransAsOurRawSave) {
    mtools::PrepareToolEnvironment();
    for (const FormattedCase c : kFormattedCases) {
        SCOPED_TRACE(disk_formats::DiskTypeName(disk_formats::DiskType{c.type}));
        test::TempFolder home;
        const std::filesystem::path kept = home / "disk.imd";
        ASSERT_EQ(Duvo(home, std::string("drive A: --kind ") + c.kind).exitCode, 0);
        ASSERT_EQ(Duvo(home, "drive A: --new " + Quote(kept)).exitCode, 0);
        // A Macintosh volume takes no label or serial number.
        const std::string volume = c.type == 7 ? "" : " --label ORACLE --serial 0dd15c00";
        const mtools::ToolRun formatted = Duvo(home, "format A: --type " + std::to_string(c.type) + volume);
        ASSERT_EQ(formatted.exitCode, 0) << formatted.output;

        floppy::Medium medium;
        const floppy::MediaFileResult loaded = floppy::LoadMediumFile(kept, floppy::Density::High, medium);
        ASSERT_TRUE(loaded.ok()) << loaded.message;
        ASSERT_TRUE(floppy::SaveMediumFile(medium, home / "ours.img").ok());

        // dsktrans takes the layout from a DOS boot sector; a Macintosh disk has none, so it is told.
        const mtools::ToolRun read =
            Dsktrans("imd", "raw", kept, home / "dsktrans.img", c.type == 7 ? "ibm1440" : "");
        ASSERT_EQ(read.exitCode, 0) << read.output.substr(0, 2000);
        const mtools::ToolRun compared =
            mtools::RunTool("cmp " + Quote(home / "ours.img") + " " + Quote(home / "dsktrans.img"));
        EXPECT_EQ(compared.exitCode, 0) << compared.output;
    }
}

// 1 Mbps has no ImageDisk mode: the format ends with the disk moved to a track image beside the file,
// which keeps the blank disk it held.
TEST(ImageDiskOracle, ATypeOfOneMegabitPerSecondGoesToATrackImageInstead) {
    for (int type : {10, 11}) {
        SCOPED_TRACE(disk_formats::DiskTypeName(disk_formats::DiskType{type}));
        test::TempFolder home;
        const std::filesystem::path kept = home / "big.imd";
        ASSERT_EQ(Duvo(home, "drive B: --new " + Quote(kept)).exitCode, 0);
        const std::uintmax_t blank = std::filesystem::file_size(kept);
        const mtools::ToolRun formatted = Duvo(home, "format B: --type " + std::to_string(type));
        EXPECT_NE(formatted.output.find("1 Mbps"), std::string::npos) << formatted.output;
        EXPECT_NE(formatted.output.find((home / "big.dti").string()), std::string::npos) << formatted.output;
        EXPECT_EQ(std::filesystem::file_size(kept), blank);
        EXPECT_NE(Duvo(home, "drive B:").output.find("big.dti"), std::string::npos);
    }
}

struct ToolImageCase {
    const char* what;
    const char* make;    // the command that makes raw.img, "%s" standing for its path
    const char* format;  // dsktrans' name of the layout
    const char* kind;
};

constexpr ToolImageCase kToolImages[] = {
    {"mkfs.fat 1.44 meg", "mkfs.fat -C -F 12 -n TOOLS1440 -i 1440AB01 %s 1440", "ibm1440", "1440"},
    {"mkfs.fat 720 k", "mkfs.fat -C -F 12 -n TOOLS720 -i 0720AB02 %s 720", "ibm720", "1440"},
    {"mformat 1.2 meg", "mformat -C -i %s -f 1200 -v TOOLS1200 -N 1200AB03 ::", "ibm1200", "1200"},
    {"mformat 360 k", "mformat -C -i %s -f 360 -v TOOLS360 -N 0360AB04 ::", "ibm360", "1200"},
};

TEST(ImageDiskOracle, ImdFilesDsktransMakesAreDisksWeRecognise) {
    mtools::PrepareToolEnvironment();
    for (const ToolImageCase& c : kToolImages) {
        SCOPED_TRACE(c.what);
        test::TempFolder home;
        const std::filesystem::path raw = home / "raw.img";
        std::string make = c.make;
        make.replace(make.find("%s"), 2, Quote(raw));
        const mtools::ToolRun made = mtools::RunTool(make);
        ASSERT_EQ(made.exitCode, 0) << made.output;
        test::WriteText(home / "note.txt", "a file on the disk\n");
        ASSERT_EQ(mtools::RunTool("mcopy -i " + Quote(raw) + " " + Quote(home / "note.txt") + " ::NOTE.TXT")
                      .exitCode,
                  0);
        const mtools::ToolRun converted = Dsktrans("raw", "imd", raw, home / "tool.imd", c.format);
        ASSERT_EQ(converted.exitCode, 0) << converted.output.substr(0, 2000);

        ASSERT_EQ(Duvo(home, std::string("drive A: --kind ") + c.kind).exitCode, 0);
        const mtools::ToolRun inserted = Duvo(home, "drive A: --insert " + Quote(home / "tool.imd"));
        ASSERT_EQ(inserted.exitCode, 0) << inserted.output;
        const mtools::ToolRun analyzed = Duvo(home, "analyze A:");
        ASSERT_EQ(analyzed.exitCode, 0) << analyzed.output;

        std::string label = mtools::MtoolsLabel(raw.string());
        label.erase(label.find_last_not_of(' ') + 1);
        EXPECT_NE(analyzed.output.find("Volume label is " + label), std::string::npos) << analyzed.output;
        // The program shows the serial number in small letters, mtools in capitals.
        std::string serial = mtools::MtoolsSerial(raw.string());
        std::transform(serial.begin(), serial.end(), serial.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_NE(analyzed.output.find("Serial# " + serial), std::string::npos) << analyzed.output;
        EXPECT_EQ(FreeBytesShown(analyzed.output), mtools::MtoolsFreeBytes(raw.string())) << analyzed.output;
    }
}

}  // namespace
}  // namespace duvo::cli
