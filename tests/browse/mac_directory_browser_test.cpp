// The "Mac Directory Display" on a volume laid down from our templates, on hfsutils volumes, and on
// damaged catalogs.
#include "browse/mac_directory_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "browse/browse_media.h"
#include "browse/browser_test.h"
#include "disk_formats/hfs_btree_layout.h"
#include "disk_formats/hfs_catalog_layout.h"
#include "disk_formats/mac_volume_info.h"
#include "format/main_dialog.h"
#include "platform/base/byte_order.h"
#include "platform/dos/fat/mtools.h"
#include "platform/kernel/profile.h"
#include "recognition/test_media.h"
#include "recognition/format_thousands.h"
#include "support/program_fixture.h"

namespace duvo::browse {
namespace {

namespace md = mac_directory;
using user::UserInput;

// Both sectors and catalog nodes are taken as 512 bytes throughout these tests.
constexpr std::size_t kSector = 512;

class MacDirectoryBrowserTest : public test::BrowserTest {
  protected:
    // The volume's bytes in drive A:; the program starts and recognises a Macintosh disk.
    void Start(const std::vector<std::uint8_t>& volume) {
        const std::filesystem::path image = fixture.home / "mac.img";
        // The temporary stream closes the image before StartWith hands it to the program.
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(volume.data()), static_cast<std::streamsize>(volume.size()));
        StartWith(image);
    }
    void StartWith(const std::filesystem::path& image) {
        ASSERT_TRUE(test::StartWithDisk(fixture, image, recognition::DiskKind::kMacintosh));
    }
    user::Dialog& Open() {
        // A new state for each opening, so no folder or sort choice carries over from an earlier
        // one.
        state = std::make_unique<MacDirectoryState>(0);
        return OpenMacDirectory(*state);
    }

    std::unique_ptr<MacDirectoryState> state;
};

// Where catalog node n of a volume's bytes lies.
std::size_t NodeAt(const std::vector<std::uint8_t>& volume, std::uint32_t node) {
    // The volume information is read from sector 2, bytes 1024 to 1535 of the image.
    const std::optional<disk_formats::MacVolumeInfo> info =
        disk_formats::ReadMacVolumeInfo(std::span(volume).subspan(2 * kSector, kSector));
    // Node n lies at sector firstBlockSector + catalogStartBlock + n, which treats the catalog's
    // blocks as single sectors.
    return (info->firstBlockSector + info->catalogStartBlock + node) * kSector;
}

const std::string kParentLine = " (.. back to parent folder ..) ";
const std::string kDesktopLine = "Desktop                     321 95-Mar-06 11:07";

TEST_F(MacDirectoryBrowserTest, AFreshVolumeShowsTheDesktopFileAndLeadsUpToFolderOneAndBack) {
    Start(recognition::test::MacTemplateVolume());
    Open();
    EXPECT_EQ(dialog->Text(md::kVolumeName).rfind("Volume is ", 0), 0u);
    EXPECT_EQ(dialog->Text(md::kCounts), "1 files; 0 folders in volume\n");
    EXPECT_EQ(dialog->Text(md::kBytes), "1,471,488 bytes total disk space;\n1,448,448 bytes free.");
    EXPECT_FALSE(dialog->Enabled(md::kSortByType));
    EXPECT_EQ(Shown(), (std::vector<std::string>{kParentLine, kDesktopLine}));

    Do(UserInput::DoubleClick(md::kDisplayList, 0));
    const std::vector<std::string> up = Shown();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_NE(up[0].find("(Root folder with 1 files) "), std::string::npos) << up[0];
    // Text(kVolumeName) starts with "Volume is ", which is 10 characters. The rest, the volume's
    // name, must begin the root folder's line.
    EXPECT_EQ(up[0].rfind(dialog->Text(md::kVolumeName).substr(10), 0), 0u) << up[0];
    Do(UserInput::DoubleClick(md::kDisplayList, 0));
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0], kParentLine);
    Do(UserInput::Press(md::kOk));
    // The sort mode is written to the settings when the dialog ends with OK.
    EXPECT_NE(fixture.SettingsText().find("MacDirectorySortMode=0"), std::string::npos);
}

// One file line of `hls -l`: "f  TYPE/CREA  rsrc  data Mon dd hh:mm name".
struct HlsFile {
    std::string name;
    unsigned long size = 0;  // both forks
    std::string month;
    int day = 0;
    std::string time;
};

// The files and the number of folders `hls -l` lists in a folder.
struct HlsListing {
    std::vector<HlsFile> files;
    int folders = 0;
};

HlsListing ParseHls(const std::string& output) {
    HlsListing listing;
    std::istringstream lines(output);
    // Lines whose first field is neither "d" nor "f" are skipped, which covers headers, the "@@"
    // marker and hvol's output.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "d") ++listing.folders;
        if (kind != "f") continue;
        HlsFile file;
        std::string typeCreator;
        unsigned long resource = 0;
        unsigned long data = 0;
        fields >> typeCreator >> resource >> data >> file.month >> file.day >> file.time;
        // The name is the rest of the line after the time, taken whole so that names with spaces
        // stay intact.
        std::getline(fields >> std::ws, file.name);
        // The resource and data fork sizes are summed, matching the single size the browser shows.
        file.size = resource + data;
        listing.files.push_back(file);
    }
    return listing;
}

TEST_F(MacDirectoryBrowserTest, AnHfsutilsVolumeShowsWhatHlsAndHvolReport) {
    const std::filesystem::path image = fixture.home / "hfs.img";
    const recognition::test::HformatVolume made =
        recognition::test::MakeHformatVolume(fixture.home.path(), image, "Tools Disk", true);
    ASSERT_TRUE(made.made);
    // Each tool runs with HOME set to the fixture's home, so the mount made by hmount is the one
    // the later commands use.
    const std::string tools = "HOME='" + fixture.home.path().string() + "' ";
    const std::filesystem::path file = fixture.home / "long.bin";
    std::ofstream(file, std::ios::binary) << std::string(5000, 'x');
    const std::string longName = "A name of thirty-one letters!!!";
    ASSERT_EQ(longName.size(), 31u);
    // The commands are chained with &&, so the first failure stops the chain and gives a nonzero
    // exit code. The root listing comes before the "@@" marker and the Folder listing after it.
    const dos::fat::test::ToolRun listed = dos::fat::test::RunTool(
        tools + "hmount '" + image.string() + "' && " + tools + "hcopy -r '" + file.string() + "' ':" + longName +
        "' && " + tools + "hcopy -r '" + file.string() + "' ':Folder:Inner' && " + tools + "hls -l && " + tools +
        "echo @@ && " + tools + "hls -l Folder && " + tools + "hvol && " + tools + "humount");
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    const std::size_t split = listed.output.find("@@\n");
    const HlsListing root = ParseHls(listed.output.substr(0, split));
    // This part starts at the "@@" line, which ParseHls skips.
    const HlsListing inner = ParseHls(listed.output.substr(split));
    const std::size_t freeAt = listed.output.rfind("Volume has ");
    const std::size_t yearAt = listed.output.find("Volume was created on ");
    ASSERT_NE(freeAt, std::string::npos);
    ASSERT_NE(yearAt, std::string::npos);
    // The last two characters of hvol's creation line are taken as the year in the dates the
    // browser shows.
    const std::string year = listed.output.substr(listed.output.find('\n', yearAt) - 2, 2);
    ASSERT_EQ(root.files.size(), 2u);
    ASSERT_EQ(root.folders, 1);

    StartWith(image);
    Open();
    EXPECT_EQ(dialog->Text(md::kVolumeName), "Volume is Tools Disk");
    EXPECT_EQ(dialog->Text(md::kCounts), std::to_string(root.files.size() + inner.files.size()) + " files; " +
                                             std::to_string(root.folders) + " folders in volume\n");
    const std::string bytes = dialog->Text(md::kBytes);
    EXPECT_EQ(bytes.substr(bytes.find('\n') + 1),
              recognition::FormatThousands(static_cast<std::uint32_t>(std::stoul(listed.output.substr(freeAt + 11)))) +
                  " bytes free.");

    // Each file hls lists: its name (a long one cut), both forks' size and its date.
    const auto expectFiles = [&](const HlsListing& listing, std::size_t firstFile) {
        const std::vector<std::string> shown = Shown();
        // firstFile is the number of lines above the files: the parent line, plus the Folder line
        // in the root.
        ASSERT_EQ(shown.size(), firstFile + listing.files.size()) << ::testing::PrintToString(shown);
        for (const HlsFile& f : listing.files) {
            // A name of 24 or more characters is cut to 20 plus "...", so the 31-letter name is
            // shown as "A name of thirty-one...".
            const std::string name = f.name.size() < 24 ? f.name : f.name.substr(0, 20) + "...";
            const auto line = std::find_if(shown.begin(), shown.end(), [&](const std::string& s) {
                return s.rfind(name + " ", 0) == 0;
            });
            ASSERT_NE(line, shown.end()) << f.name << " in " << ::testing::PrintToString(shown);
            char day[4];
            // The day is padded to two digits, so 5 becomes "05". Two digits and the terminator
            // fit in day[4].
            std::snprintf(day, sizeof day, "%.2d", f.day);
            // The size is right-aligned in columns 23 to 31, and the date and time start at column
            // 32.
            EXPECT_EQ(std::stoul(line->substr(23, 9)), f.size) << *line;
            EXPECT_EQ(line->substr(32), year + "-" + f.month + "-" + day + " " + f.time) << *line;
        }
    };
    expectFiles(root, 2);
    EXPECT_EQ(Shown()[0], kParentLine);
    EXPECT_EQ(Shown()[1], "Folder                  (Folder with 1 files) ");
    EXPECT_EQ(Shown()[2].substr(0, 32), "A name of thirty-one...    5000 ");

    // By size: the six-byte file first, the long one first when reversed; the folder stays on top.
    Do(UserInput::Press(157));
    // In ascending order of size, the 5000-byte file comes last, at index 3.
    EXPECT_EQ(Shown()[3].substr(0, 10), "A name of ");
    Do(UserInput::Check(md::kReverse, true));
    EXPECT_EQ(Shown()[1].substr(0, 6), "Folder");
    EXPECT_EQ(Shown()[2].substr(0, 10), "A name of ");

    Do(UserInput::DoubleClick(md::kDisplayList, 1));
    // Inside Folder, only the parent line comes before the files.
    expectFiles(inner, 1);
    EXPECT_EQ(Shown()[0], kParentLine);
    EXPECT_EQ(Shown()[1].substr(0, 32), "Inner                      5000 ");
    Do(UserInput::DoubleClick(md::kDisplayList, 0));
    // Back in the root: the parent line, Folder and the two files.
    EXPECT_EQ(Shown().size(), 4u);
}

// A stored sort mode of 1 checks the disabled "Type" button, which sorts by name.
TEST_F(MacDirectoryBrowserTest, AStoredTypeSortCheckedButDisabledSortsByName) {
    // The setting is written before the program starts, so it is what the program loads.
    ASSERT_TRUE(kernel::WritePrivateProfileInt("OPTIONS", "MacDirectorySortMode", 1, fixture.home / "DUV4W.INI"));
    Start(recognition::test::MacTemplateVolume());
    Open();
    EXPECT_TRUE(dialog->Checked(md::kSortByType));
    EXPECT_FALSE(dialog->Enabled(md::kSortByType));
    EXPECT_EQ(Shown(), (std::vector<std::string>{kParentLine, kDesktopLine}));
    Do(UserInput::Press(md::kOk));
    EXPECT_NE(fixture.SettingsText().find("MacDirectorySortMode=1"), std::string::npos);
}

// Only the first five records of a leaf are examined: of six folders in one leaf, five show.
TEST_F(MacDirectoryBrowserTest, ALeafOfSixRecordsShowsFive) {
    std::vector<std::uint8_t> volume = recognition::test::MacTemplateVolume();
    // The catalog's header node (node 0) holds the number of its first leaf, stored big-endian.
    const std::uint32_t first = base::LoadBe32(std::span(volume).subspan(NodeAt(volume, 0)), disk_formats::kBthFNode);
    const std::span<std::uint8_t> leaf = std::span(volume).subspan(NodeAt(volume, first), kSector);
    // The leaf is cleared, then rebuilt by hand with six folder records whose parent is the root
    // folder.
    std::fill(leaf.begin(), leaf.end(), 0);
    leaf[disk_formats::kNdType] = disk_formats::kLeafNode;
    leaf[disk_formats::kNdNHeight] = 1;
    base::StoreBe(leaf, disk_formats::kNdNRecs, 2, 6);
    // The key length byte stores 8: reserved (1), parent (4), name length (1) and two letters.
    // Adding the length byte itself and a pad byte to reach an even offset gives 10.
    constexpr std::size_t kKeyBytes = 10;  // length, reserved, parent, "Fn" and the pad byte
    std::size_t at = disk_formats::kNodeDescriptorBytes;
    for (std::size_t record = 0; record < 6; ++record) {
        // Record k's offset is stored in the table that runs from the node's end, in the slot
        // RecordOffsetSlot(k).
        base::StoreBe(leaf, disk_formats::RecordOffsetSlot(record), 2, at);
        leaf[at + disk_formats::kCkrKeyLen] = 8;
        base::StoreBe(leaf, at + disk_formats::kCkrParID, 4, disk_formats::kRootFolderId);
        leaf[at + disk_formats::kCkrCName] = 2;
        leaf[at + disk_formats::kCkrCName + 1] = 'F';
        leaf[at + disk_formats::kCkrCName + 2] = static_cast<std::uint8_t>('1' + record);
        const std::size_t data = at + kKeyBytes;
        leaf[data + disk_formats::kCdrType] = disk_formats::kFolderRecord;
        // Folder IDs 16 to 21 give each folder a distinct ID.
        base::StoreBe(leaf, data + disk_formats::kDirDirID, 4, 16 + record);
        at = data + disk_formats::kFolderRecordBytes;
    }
    // The records must end before the sixth record's offset slot, or they would overwrite the
    // offset table.
    ASSERT_LE(at, disk_formats::RecordOffsetSlot(5));
    Start(volume);
    Open();
    std::vector<std::string> names;
    for (const std::string& line : Shown()) names.push_back(line.substr(0, 3));
    // F6 is absent: only five records of the leaf are read.
    EXPECT_EQ(names, (std::vector<std::string>{" (.", "F1 ", "F2 ", "F3 ", "F4 ", "F5 "}));
}

// Damaged catalogs end the walk with what was found so far.
TEST_F(MacDirectoryBrowserTest, DamagedCatalogsEndWithAPartialListing) {
    const struct {
        const char* damage;
        bool fileFound;  // the Desktop file, in the first leaf, is listed once
        void (*apply)(std::vector<std::uint8_t>& volume);
    } cases[] = {
        {"a leaf linked to itself", true,
         [](std::vector<std::uint8_t>& v) {
             const std::size_t header = NodeAt(v, 0);
             const std::uint32_t first = base::LoadBe32(std::span(v).subspan(header), disk_formats::kBthFNode);
             // The first leaf's forward link points to itself, so the walk must stop rather than
             // list the Desktop file again.
             base::StoreBe(std::span(v).subspan(NodeAt(v, first)), disk_formats::kNdFLink, 4, first);
         }},
        {"a link past the volume", true,
         [](std::vector<std::uint8_t>& v) {
             const std::size_t header = NodeAt(v, 0);
             const std::uint32_t first = base::LoadBe32(std::span(v).subspan(header), disk_formats::kBthFNode);
             base::StoreBe(std::span(v).subspan(NodeAt(v, first)), disk_formats::kNdFLink, 4, 0xFFFFFF00u);
         }},
        {"a first leaf past the volume", false,
         [](std::vector<std::uint8_t>& v) {
             // Node 70000 lies at least 35,840,000 bytes into the image.
             base::StoreBe(std::span(v).subspan(NodeAt(v, 0)), disk_formats::kBthFNode, 4, 70000);
         }},
        {"record offsets outside their node", false,
         [](std::vector<std::uint8_t>& v) {
             const std::size_t header = NodeAt(v, 0);
             const std::uint32_t first = base::LoadBe32(std::span(v).subspan(header), disk_formats::kBthFNode);
             const std::size_t leaf = NodeAt(v, first);
             // The slots at 510, 508, 506, 504 and 502 hold the offsets of the first five records,
             // and each is set past the 512-byte node. The record count is also set to 0xFFFF.
             for (std::size_t slot = 510; slot > 500; slot -= 2) base::StoreBe(std::span(v).subspan(leaf), slot, 2, 0xFFF0);
             base::StoreBe(std::span(v).subspan(leaf), disk_formats::kNdNRecs, 2, 0xFFFF);
         }},
        {"a key length past the node", false,
         [](std::vector<std::uint8_t>& v) {
             const std::size_t header = NodeAt(v, 0);
             const std::uint32_t first = base::LoadBe32(std::span(v).subspan(header), disk_formats::kBthFNode);
             const std::size_t leaf = NodeAt(v, first);
             for (std::size_t record = 0; record < 4; ++record) {
                 // Record k's offset is read from slot 510 - 2k. Only offsets inside the node are
                 // followed, and each record's key length byte there is set to 0xFF.
                 const std::uint16_t at = base::LoadBe16(std::span(v).subspan(leaf), 510 - 2 * record);
                 if (at < 512) v[leaf + at] = 0xFF;
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        std::vector<std::uint8_t> volume = recognition::test::MacTemplateVolume();
        c.apply(volume);
        if (fixture.program) fixture.program->Release();
        // The program from the previous case is released and dropped, so each damaged volume is
        // recognised by a freshly started program.
        fixture.program.reset();
        Start(volume);
        Open();
        const std::vector<std::string> shown = Shown();
        const std::vector<std::string> expected =
            c.fileFound ? std::vector<std::string>{kParentLine, kDesktopLine} : std::vector<std::string>{kParentLine};
        EXPECT_EQ(shown, expected);
        Do(UserInput::Press(md::kOk));
    }
}

}  // namespace
}  // namespace duvo::browse
