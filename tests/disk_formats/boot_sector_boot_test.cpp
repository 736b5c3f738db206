// Boots floppies made from the boot sector templates in an emulated PC (QEMU) and reads what they
// print. The boot files and master boot records are small stand-ins of our own (tests/formats/boot).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "disk_formats/boot/qemu_pc.h"
#include "disk_formats/boot/test_floppy.h"
#include "disk_formats/boot_sector_layout.h"
#include "disk_formats/boot_sector_templates.h"

namespace duvo::disk_formats::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kIoSys = "IO      SYS";
constexpr std::string_view kMsdosSys = "MSDOS   SYS";
constexpr std::uint32_t kWarmBootFlag = 0x472;
constexpr std::uint16_t kWarmBoot = 0x1234;

// The template's messages as they show on the screen (message 2 by its last line).
constexpr std::string_view kMessage1Line = "B o o t i n g  S y s t e m . . .";
constexpr std::string_view kMessage2Line = "Replace disk and re-boot.";
constexpr std::string_view kCBootLine = "DUVODisk for Linux boot floppy. Now booting from drive C:...";

// The longest messages the settings allow, 43 and 63 characters after markup.
constexpr std::string_view kLongMessage1 = "Starting the PC from a DUVODisk floppy...\r\n";
constexpr std::string_view kLongMessage2 =
    "This floppy holds no system files: take it out, press any key\r\n";
static_assert(kLongMessage1.size() == 43 && kLongMessage2.size() == 63);

Bytes Program(std::string_view name) {
    std::ifstream in(std::filesystem::path(DUVO_BOOT_TEST_PROGRAMS) / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sectors `first` to `last` of what a boot program loads, each starting with its number: "#02", "#03"...
Bytes MarkedSectors(int first, int last) {
    Bytes bytes;
    for (int sector = first; sector <= last; ++sector) {
        Bytes marked(512, 0);
        marked[0] = '#';
        marked[1] = static_cast<std::uint8_t>('0' + sector / 10);
        marked[2] = static_cast<std::uint8_t>('0' + sector % 10);
        bytes.insert(bytes.end(), marked.begin(), marked.end());
    }
    return bytes;
}

// The first boot file: the stand-in program (two sectors), then marked sectors 2 to `lastMarked`.
Bytes IoSys(int lastMarked) {
    Bytes bytes = Program("io_sys_stub.bin");
    const Bytes marked = MarkedSectors(2, lastMarked);
    bytes.insert(bytes.end(), marked.begin(), marked.end());
    return bytes;
}

void PutText(TestFloppy& floppy, std::size_t offset, std::string_view text) {
    const std::span<std::uint8_t> sector = floppy.BootSector();
    std::copy(text.begin(), text.end(), sector.begin() + static_cast<std::ptrdiff_t>(offset));
    sector[offset + text.size()] = 0;
}

// Files that push the first boot file into the root directory's second sector.
void AddOtherFiles(TestFloppy& floppy, int count) {
    for (int number = 0; number < count; ++number) {
        const std::string digits = std::to_string(number);
        const std::string name = "FILE" + std::string(3 - digits.size(), '0') + digits + " TXT";
        ASSERT_TRUE(floppy.AddFile(name, MarkedSectors(90, 90)));
    }
}

int LineIndex(const ScreenLines& lines, std::string_view text) {
    return static_cast<int>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

class QemuBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::optional<std::string> reason = QemuPc::CannotRunReason()) {
            GTEST_SKIP() << "cannot boot in QEMU: " << *reason;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "duvo-boot-XXXXXX").native();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_FALSE(Program("io_sys_stub.bin").empty())
            << "stand-in programs missing in " << DUVO_BOOT_TEST_PROGRAMS;
    }
    void TearDown() override {
        pc_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    std::filesystem::path Save(const TestFloppy& floppy, std::string_view name) {
        const std::filesystem::path path = dir_ / name;
        EXPECT_TRUE(floppy.Save(path));
        return path;
    }

    // A hard disk of 1 MiB whose first sector is the stand-in master boot record of disk `number`.
    std::filesystem::path HardDisk(int number) {
        const std::filesystem::path path = dir_ / ("hd" + std::to_string(number) + ".img");
        Bytes disk = Program("mbr_disk" + std::to_string(number) + ".bin");
        disk.resize(1 << 20, 0);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(disk.data()), static_cast<std::streamsize>(disk.size()));
        return path;
    }

    void Boot(const QemuPc::Disks& disks) {
        pc_ = std::make_unique<QemuPc>();
        std::string why;
        ASSERT_TRUE(pc_->Start(disks, dir_, why)) << why;
    }

    std::filesystem::path dir_;
    std::unique_ptr<QemuPc> pc_;
};

// A boot that ends on the failure path: message 2, a key, a restart.
struct FailureCase {
    const char* name;
    BootTemplate which;
    std::function<void(TestFloppy&)> prepare;
    int hardDisks;
    std::string_view message1Line;
    std::string_view message2Line;  // its last line
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class BootFailureTest : public QemuBootTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BootFailureTest, ShowsTheMessagesWaitsForAKeyAndRestarts) {
    const FailureCase& c = GetParam();
    TestFloppy floppy(c.which, k1440Geometry);
    c.prepare(floppy);
    ASSERT_FALSE(HasFatalFailure());
    QemuPc::Disks disks{Save(floppy, "floppy.img"), {}};
    for (int number = 0; number < c.hardDisks; ++number) disks.hardDisks.push_back(HardDisk(number));
    Boot(disks);
    ASSERT_FALSE(HasFatalFailure());

    // CBOOT_BIN shows its own text instead of message 1; only BOOT7_BIN restarts without the warm-boot flag.
    const bool cboot = c.which == BootTemplate::kCBoot;
    const std::string_view firstLine = cboot ? kCBootLine : c.message1Line;

    ScreenLines screen = pc_->WaitForScreen([&](const ScreenLines& s) { return HasLine(s, c.message2Line); });
    ASSERT_TRUE(HasLine(screen, c.message2Line)) << Printed(screen);
    EXPECT_EQ(CountLines(screen, firstLine), 1) << Printed(screen);
    EXPECT_LT(LineIndex(screen, firstLine), LineIndex(screen, c.message2Line)) << Printed(screen);
    EXPECT_EQ(HasLine(screen, c.message1Line), !cboot) << Printed(screen);

    ASSERT_TRUE(pc_->PressKey("ret"));
    screen = pc_->WaitForScreen([&](const ScreenLines& s) { return CountLines(s, firstLine) == 2; });
    EXPECT_EQ(CountLines(screen, firstLine), 2) << "no restart after the key\n" << Printed(screen);
    const std::optional<std::uint16_t> flag = pc_->ReadWord(kWarmBootFlag);
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(*flag == kWarmBoot, c.which != BootTemplate::kBoot7) << std::hex << *flag;
}

void NoFiles(TestFloppy&) {}

void FilesInTheWrongOrder(TestFloppy& floppy) {
    ASSERT_TRUE(floppy.AddFile(kMsdosSys, MarkedSectors(2, 2)));
    ASSERT_TRUE(floppy.AddFile(kIoSys, IoSys(46)));
}

void SecondFileMissing(TestFloppy& floppy) {
    ASSERT_TRUE(floppy.AddFile(kIoSys, IoSys(2)));
    ASSERT_TRUE(floppy.AddFile("OTHER   SYS", MarkedSectors(3, 46)));
}

void RootUnreadable(TestFloppy& floppy) {
    // Reserved sectors past the end of the disk put the root directory where no read succeeds.
    floppy.BootSector()[kBpbReservedSectors] = 0xB8;
    floppy.BootSector()[kBpbReservedSectors + 1] = 0x0B;
}

// Every root entry names another file. The sector after the root holds an entry for the first boot
// file, which a search that ran past the last root entry would find.
void RootFullOfOtherFiles(TestFloppy& floppy) {
    Bytes entry(512, 0);
    std::copy(kIoSys.begin(), kIoSys.end(), entry.begin());
    entry[26] = 3;  // starting cluster: the stand-in below
    entry[28] = 4;  // size: 1024 bytes
    ASSERT_TRUE(floppy.AddFile("DIRSECT BIN", entry));
    ASSERT_TRUE(floppy.AddFile("STANDIN BIN", IoSys(4)));
    AddOtherFiles(floppy, k1440Geometry.rootEntries - 2);
}

void LongMessages(TestFloppy& floppy) {
    PutText(floppy, kBootMessage1Offset, kLongMessage1);
    PutText(floppy, kBootMessage2Offset, kLongMessage2);
}

// Only one hard disk is attached.
void SecondHardDiskWithLongMessages(TestFloppy& floppy) {
    LongMessages(floppy);
    floppy.BootSector()[kCBootDriveOffset] = 0x81;
}

const std::string_view kLongMessage1Line = kLongMessage1.substr(0, kLongMessage1.size() - 2);
const std::string_view kLongMessage2Line = kLongMessage2.substr(0, kLongMessage2.size() - 2);

// clang-format off
const FailureCase kFailureCases[] = {
    {"BootNoFiles", BootTemplate::kBoot, NoFiles, 0, kMessage1Line, kMessage2Line},
    {"BootFilesInTheWrongOrder", BootTemplate::kBoot, FilesInTheWrongOrder, 0, kMessage1Line, kMessage2Line},
    {"BootSecondFileMissing", BootTemplate::kBoot, SecondFileMissing, 0, kMessage1Line, kMessage2Line},
    {"BootRootUnreadable", BootTemplate::kBoot, RootUnreadable, 0, kMessage1Line, kMessage2Line},
    {"Boot7LongestMessages", BootTemplate::kBoot7, LongMessages, 0, kLongMessage1Line, kLongMessage2Line},
    {"Boot7RootFull", BootTemplate::kBoot7, RootFullOfOtherFiles, 0, kMessage1Line, kMessage2Line},
    {"Boot7RootUnreadable", BootTemplate::kBoot7, RootUnreadable, 0, kMessage1Line, kMessage2Line},
    {"CBootMissingHardDisk", BootTemplate::kCBoot, SecondHardDiskWithLongMessages, 1, kLongMessage1Line,
     kLongMessage2Line},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Templates, BootFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// A boot that loads the first boot file and enters it. The stand-in prints the registers and the stack
// it was handed, the diskette parameter table in use and the markers of the last sector loaded and the
// one after it.
struct LoadCase {
    const char* name;
    BootTemplate which;
    FloppyGeometry geometry;
    std::function<void(TestFloppy&)> prepare;
    std::vector<std::string_view> shownLines;
    std::vector<std::string_view> absentLines;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class BootLoadTest : public QemuBootTest, public ::testing::WithParamInterface<LoadCase> {};

bool StandInDone(const ScreenLines& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.starts_with("next="); });
}

TEST_P(BootLoadTest, LoadsTheFirstBootFileAndHandsOver) {
    const LoadCase& c = GetParam();
    TestFloppy floppy(c.which, c.geometry);
    c.prepare(floppy);
    ASSERT_FALSE(HasFatalFailure());
    Boot({Save(floppy, "floppy.img"), {}});
    ASSERT_FALSE(HasFatalFailure());

    const ScreenLines screen = pc_->WaitForScreen(StandInDone);
    ASSERT_TRUE(StandInDone(screen)) << Printed(screen);
    EXPECT_TRUE(HasLine(screen, kMessage1Line)) << Printed(screen);
    EXPECT_FALSE(HasLine(screen, kMessage2Line)) << Printed(screen);
    for (std::string_view line : c.shownLines) {
        EXPECT_TRUE(HasLine(screen, line)) << line << "\n" << Printed(screen);
    }
    for (std::string_view line : c.absentLines) {
        EXPECT_FALSE(HasLine(screen, line)) << line << "\n" << Printed(screen);
    }
}

// BOOT_BIN: the two boot files first in the root, then 46 sectors from the first data sector.
void BothBootFilesFirst(TestFloppy& floppy) {
    ASSERT_TRUE(floppy.AddFile(kIoSys, Program("io_sys_stub.bin")));
    ASSERT_TRUE(floppy.AddFile(kMsdosSys, MarkedSectors(2, 46)));
}

// BOOT7_BIN: the first boot file in the root's second sector, no second boot file.
void FirstBootFileFurtherOn(TestFloppy& floppy) {
    AddOtherFiles(floppy, 20);
    ASSERT_TRUE(floppy.AddFile(kIoSys, IoSys(4)));
}

// clang-format off
const LoadCase kLoadCases[] = {
    {"Boot1440k", BootTemplate::kBoot, k1440Geometry, BothBootFilesFirst,
     {"IO.SYS entered at 0070:0000", "CH=F0 DL=00 BX=0021 AX=0000", "DPT=0000:7C47 EOT=12", "last=#45"},
     {"next=#46"}},
    {"Boot720k", BootTemplate::kBoot, k720Geometry, BothBootFilesFirst,
     {"IO.SYS entered at 0070:0000", "CH=F9 DL=00 BX=000E AX=0000", "DPT=0000:7C47 EOT=09", "last=#45"},
     {"next=#46"}},
    {"Boot7At1440k", BootTemplate::kBoot7, k1440Geometry, FirstBootFileFurtherOn,
     {"IO.SYS entered at 0070:0200", "BP=7C00 SP=7BF4 data=00000021", "stack=0078 0000",
      "DPT=0000:0522 EOT=12", "SETTLE=0F", "last=#03"},
     {"next=#04"}},
    {"Boot7At720k", BootTemplate::kBoot7, k720Geometry, FirstBootFileFurtherOn,
     {"IO.SYS entered at 0070:0200", "BP=7C00 SP=7BF4 data=0000000E", "stack=0078 0000",
      "DPT=0000:0522 EOT=09", "SETTLE=0F", "last=#03"},
     {"next=#04"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Templates, BootLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             return std::string(info.param.name);
                         });

// The user follows message 2: puts a system disk in and presses a key. BOOT7_BIN has put the BIOS's
// own diskette parameter table back, so the restarted boot saves that one, not its old copy.
TEST_F(QemuBootTest, Boot7RestartsWithTheBiosTableAfterTheDiskIsReplaced) {
    const TestFloppy empty(BootTemplate::kBoot7, k1440Geometry);
    TestFloppy system(BootTemplate::kBoot7, k1440Geometry);
    ASSERT_TRUE(system.AddFile(kIoSys, IoSys(4)));
    const std::filesystem::path systemPath = Save(system, "system.img");
    Boot({Save(empty, "empty.img"), {}});
    ASSERT_FALSE(HasFatalFailure());

    ScreenLines screen =
        pc_->WaitForScreen([](const ScreenLines& s) { return HasLine(s, kMessage2Line); });
    ASSERT_TRUE(HasLine(screen, kMessage2Line)) << Printed(screen);
    ASSERT_TRUE(pc_->ChangeFloppy(systemPath));
    ASSERT_TRUE(pc_->PressKey("ret"));

    screen = pc_->WaitForScreen(StandInDone);
    ASSERT_TRUE(StandInDone(screen)) << Printed(screen);
    const auto saved = std::find_if(screen.begin(), screen.end(),
                                    [](const std::string& line) { return line.starts_with("saved DPT="); });
    ASSERT_NE(saved, screen.end()) << Printed(screen);
    EXPECT_NE(*saved, "saved DPT=0000:0522");
}

// CBOOT_BIN reads sector 1 of the BIOS unit at offset 509 and runs it as the PC would have.
struct HandOverCase {
    const char* name;
    std::uint8_t drive;
    int hardDisks;
    std::string_view recordLine;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class CBootHandOverTest : public QemuBootTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(CBootHandOverTest, RunsTheMasterBootRecordOfTheHardDiskItNames) {
    const HandOverCase& c = GetParam();
    TestFloppy floppy(BootTemplate::kCBoot, k1440Geometry);
    floppy.BootSector()[kCBootDriveOffset] = c.drive;
    QemuPc::Disks disks{Save(floppy, "floppy.img"), {}};
    for (int number = 0; number < c.hardDisks; ++number) disks.hardDisks.push_back(HardDisk(number));
    Boot(disks);
    ASSERT_FALSE(HasFatalFailure());

    const ScreenLines screen =
        pc_->WaitForScreen([&](const ScreenLines& s) { return HasLine(s, c.recordLine); });
    ASSERT_TRUE(HasLine(screen, c.recordLine)) << Printed(screen);
    EXPECT_LT(LineIndex(screen, kCBootLine), LineIndex(screen, c.recordLine)) << Printed(screen);
    EXPECT_EQ(CountLines(screen, kCBootLine), 1) << Printed(screen);
    EXPECT_FALSE(HasLine(screen, kMessage1Line)) << Printed(screen);
    EXPECT_FALSE(HasLine(screen, kMessage2Line)) << Printed(screen);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, CBootHandOverTest,
    ::testing::Values(HandOverCase{"FirstHardDisk", 0x80, 1, "Master boot record of hard disk 0 DL=80"},
                      HandOverCase{"SecondHardDisk", 0x81, 2, "Master boot record of hard disk 1 DL=81"}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duvo::disk_formats::test
