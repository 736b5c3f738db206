// Volumes of every geometry, filled by mtools and read by us, or filled by us and read by mtools:
// both must see the same names, sizes, attributes, dates, contents, label and free space, and
// fsck.fat must find nothing wrong with what we wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/fat/memory_sector_device.h"
#include "platform/dos/fat/mtools.h"
#include "platform/dos/fat/sample_tree.h"
#include "platform/dos/fat/test_volumes.h"
#include "platform/dos/fat/volume_sources.h"
#include "support/temp_folder.h"

namespace duvo::dos::fat::test {
namespace {

// Mask for finds that report hidden, system and directory entries along with normal files. The
// volume-label bit is left out, so OurListing never sees the label entry.
constexpr std::uint8_t kEverything = kAttributeHidden | kAttributeSystem | kAttributeDirectory;
// Eleven '?' match any blank-padded 8.3 name in both its name and extension fields, as DOS expands
// "*.*".
constexpr DirectoryName kAnyName = {'?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?'};

// Drops trailing blanks only. An all-blank field makes find_last_not_of return npos, and npos + 1
// wraps to 0, so the whole string is erased and an empty extension comes out as "".
std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Reshapes a raw directory entry into the ListedEntry that MtoolsListing yields, so one EXPECT_EQ
// can compare our listing with mtools' listing.
ListedEntry AsListed(const DirectoryEntry& entry) {
    ListedEntry listed;
    // The first 8 bytes of the 11-byte name are the name field and the last 3 are the extension,
    // each padded with blanks.
    listed.name = Trimmed(std::string(entry.name.begin(), entry.name.begin() + 8));
    listed.extension = Trimmed(std::string(entry.name.begin() + 8, entry.name.end()));
    listed.directory = (entry.attributes & kAttributeDirectory) != 0;
    listed.size = entry.size;
    char stamp[32];
    // Unpacks the DOS stamp. Date bits 15-9 are years since 1980, bits 8-5 the month and bits 4-0
    // the day; time bits 15-11 are the hour and bits 10-5 the minute. For example, date 0x58C1
    // gives 44 + 1980 = 2024, month 6, day 1. Seconds are dropped, so listings agree only to the
    // minute; ExpectSampleContents checks the seconds.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", (entry.written.date >> 9) + 1980,
                  entry.written.date >> 5 & 0x0F, entry.written.date & 0x1F, entry.written.time >> 11,
                  entry.written.time >> 5 & 0x3F);
    listed.stamp = stamp;
    // The letters are appended in the order A, S, H, R, so MtoolsListing has to give them in that
    // same order for the two listings to compare equal.
    if (entry.attributes & kAttributeArchive) listed.attributes += 'A';
    if (entry.attributes & kAttributeSystem) listed.attributes += 'S';
    if (entry.attributes & kAttributeHidden) listed.attributes += 'H';
    if (entry.attributes & kAttributeReadOnly) listed.attributes += 'R';
    return listed;
}

// Walks one directory with FindFirst and then FindNext until an error ends it. Any error other
// than "no more files" is reported against the directory name, and the entries gathered so far are
// still returned.
std::vector<ListedEntry> OurListing(FatVolume& volume, const std::string& directory) {
    const std::vector<DirectoryName> path = ToPath(directory);
    std::vector<ListedEntry> listed;
    FindState state;
    DirectoryEntry entry;
    // The position is kept in state between calls, so FindNext has to get the same FindState that
    // FindFirst filled.
    DosError error = volume.FindFirst(path, kAnyName, kEverything, state, entry);
    for (; error == kDosOk; error = volume.FindNext(state, entry)) listed.push_back(AsListed(entry));
    EXPECT_EQ(error, kDosNoMoreFiles) << directory;
    return listed;
}

// A root search with only the volume-label bit set yields the label entry alone. A volume with no
// label gives "". The 11 characters are returned untrimmed because MtoolsLabel is compared with
// them as they are.
std::string OurLabel(FatVolume& volume) {
    FindState state;
    DirectoryEntry entry;
    if (volume.FindFirst({}, kAnyName, kAttributeVolumeLabel, state, entry) != kDosOk) return "";
    return std::string(entry.name.begin(), entry.name.end());
}

// Reads the whole file with a single Read sized to its length. A failed open or a short read
// returns a marker string that no sample bytes can equal, so the comparison fails with a readable
// value.
std::string ReadWhole(FatVolume& volume, const std::string& dosPath) {
    FatFile file;
    if (volume.Open(ToPath(dosPath), OpenAccess::kRead, file) != kDosOk) return "<cannot open>";
    std::string bytes(file.size(), '\0');
    std::uint32_t done = 0;
    const DosError error = file.Read({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, done);
    if (error != kDosOk || done != bytes.size()) return "<cannot read>";
    file.Close();
    return bytes;
}

// Runs once for each VolumeSource. Each test gets its own temporary folder holding the image file
// that the tools work on, and blank_ holds that geometry's freshly made volume.
class FatOracleTest : public ::testing::TestWithParam<VolumeSource> {
  protected:
    void SetUp() override {
        // Done first, before the source makes the blank volume and before any tool runs.
        PrepareToolEnvironment();
        blank_ = GetParam().Make(folder_.path());
        // An empty result means the volume could not be made; the message shows this geometry's
        // mkfs.fat arguments.
        ASSERT_FALSE(blank_.empty()) << "mkfs.fat " << GetParam().mkfsArguments;
    }

    // The image file is the only channel to mtools and fsck.fat. Our in-memory image is written
    // there before they look at it, and it is read back after mtools has changed it.
    void SaveImage(const std::vector<std::uint8_t>& bytes) {
        duvo::test::WriteText(image_, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::uint8_t> LoadImage() {
        const std::string text = duvo::test::ReadText(image_);
        return {text.begin(), text.end()};
    }

    // mtools and we list every directory alike, and agree on label, serial number and free space.
    void ExpectSameView(FatVolume& volume, const std::string& serial) {
        // The root, named by the empty string, is put first, ahead of every sample directory.
        std::vector<std::string> directories = SampleDirectories();
        directories.insert(directories.begin(), "");
        for (const std::string& directory : directories) {
            EXPECT_EQ(OurListing(volume, directory), MtoolsListing(image_, directory))
                << "in ::/" << directory;
        }
        EXPECT_EQ(OurLabel(volume), MtoolsLabel(image_));
        MediaId id;
        ASSERT_EQ(volume.GetMediaId(id), kDosOk);
        char ours[16];
        // Formats the 32-bit serial as two upper-case hex halves joined by a dash; for example,
        // 0x12345678 gives "1234-5678", the form that MtoolsSerial is compared against.
        std::snprintf(ours, sizeof ours, "%04X-%04X", id.serialNumber >> 16, id.serialNumber & 0xFFFF);
        EXPECT_EQ(ours, serial);
        EXPECT_EQ(MtoolsSerial(image_), serial);
        FreeSpace space;
        ASSERT_EQ(volume.GetFreeSpace(space), kDosOk);
        // The product is taken in 64 bits, so a large volume's free byte count cannot wrap in
        // 32-bit arithmetic before it is compared with mtools' figure.
        EXPECT_EQ(std::uint64_t{space.freeClusters} * space.sectorsPerCluster * space.bytesPerSector,
                  MtoolsFreeBytes(image_));
    }

    // Every sample file holds its bytes and its stamp, to the second, for mtools and for us.
    void ExpectSampleContents(FatVolume& volume) {
        for (const SampleFile& file : SampleFiles()) {
            // mtools copies each file out into the temporary folder. Its bytes and modification
            // time are checked first, then our own read of the same file.
            const CopiedFile copied = MtoolsCopyOut(image_, file.path, folder_.path());
            ASSERT_TRUE(copied.ok) << file.path;
            EXPECT_EQ(copied.bytes, SampleBytes(file)) << file.path;
            EXPECT_EQ(copied.modified, ToUnixTime(file.stamp)) << file.path;
            EXPECT_EQ(ReadWhole(volume, file.path), SampleBytes(file)) << file.path;
        }
    }

    duvo::test::TempFolder folder_;
    // Declared after folder_ so that the folder exists when this path is built, since members are
    // initialised in declaration order.
    std::string image_ = (folder_ / "volume.img").string();
    std::vector<std::uint8_t> blank_;
};

TEST_P(FatOracleTest, ReadsWhatMtoolsWrote) {
    // mtools fills the blank image on disk; only after that is the image loaded into memory for us
    // to mount.
    SaveImage(blank_);
    ASSERT_TRUE(FillWithMtools(image_, folder_.path()));
    // A long name: its pieces must stay out of every listing, its short alias must not.
    duvo::test::WriteText(folder_ / "long file name.text", "long");
    // The host path is single-quoted in the shell command because it contains blanks.
    ASSERT_EQ(RunTool("mcopy -i " + image_ + " '" + (folder_ / "long file name.text").string() + "' ::/SUB")
                  .exitCode,
              0);
    // LoadImage picks up everything mtools wrote, the long-name file included.
    MemorySectorDevice device(LoadImage());
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);
    // The serial expected of the image that mtools filled.
    ExpectSameView(volume, "1A2B-3C4D");
    ExpectSampleContents(volume);
    // Mounting, listing and reading must have written no sector of the device.
    EXPECT_TRUE(device.writtenSectors().empty());
}

TEST_P(FatOracleTest, MtoolsSeesWhatWeWrote) {
    MemorySectorDevice device(blank_);
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);
    // Every stamp the volume takes from its clock is SampleDirectoryStamp, so the stamps it writes
    // are known in advance.
    volume.SetClock(SampleDirectoryStamp);
    ASSERT_EQ(FillWithVolume(volume), kDosOk);
    // As the format operation does: the label entry, then the media ID with the same label.
    MediaId id;
    ASSERT_EQ(volume.GetMediaId(id), kDosOk);
    // A fixed serial, so both our view and mtools' view can be checked against "1234-5678".
    id.serialNumber = 0x12345678;
    // Copies the label's 11 characters into the media ID, so the boot sector and the label entry
    // carry the same name.
    std::copy_n(kSampleLabelEntry, id.label.size(), id.label.begin());
    ASSERT_EQ(volume.SetMediaId(id), kDosOk);
    // Flushed before the image is taken, so whatever the volume holds back reaches the device
    // bytes.
    ASSERT_EQ(volume.Flush(), kDosOk);
    SaveImage(device.image());

    EXPECT_EQ(MtoolsLabel(image_), kSampleLabelEntry);
    ExpectSameView(volume, "1234-5678");
    ExpectSampleContents(volume);
    const ToolRun fsck = FsckCheck(image_);
    // fsck.fat exits with 0 when it finds nothing wrong; its output is printed on failure.
    EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
}

TEST_P(FatOracleTest, ChangesLeaveTheVolumeSound) {
    MemorySectorDevice device(blank_);
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);
    volume.SetClock(SampleDirectoryStamp);
    ASSERT_EQ(FillWithVolume(volume), kDosOk);

    // The changes below cover a freed chain, a removed directory, a move between directories, a
    // directory rename, an attribute change, truncations and a full disk.
    ASSERT_EQ(volume.Delete(ToPath("BIG.BIN")), kDosOk);
    ASSERT_EQ(volume.RemoveDirectory(ToPath("EMPTYDIR")), kDosOk);
    // The file moves into SUB/DEEP, and the next line renames that directory, so the file ends up
    // as SUB/LOW/MOVED.DAT.
    ASSERT_EQ(volume.Rename(ToPath("SUB/F01.DAT"), ToPath("SUB/DEEP/MOVED.DAT")), kDosOk);
    ASSERT_EQ(volume.Rename(ToPath("SUB/DEEP"), ToPath("SUB/LOW")), kDosOk);
    ASSERT_EQ(volume.SetAttributes(ToPath("MAKEFILE"), kAttributeReadOnly), kDosOk);
    FatFile file;
    ASSERT_EQ(volume.Create(ToPath("README.TXT"), 0, file), kDosOk);  // emptied, then written anew
    const std::vector<std::uint8_t> text(100, 'x');
    std::uint32_t done = 0;
    ASSERT_EQ(file.Write(text, done), kDosOk);
    ASSERT_EQ(file.Close(), kDosOk);
    ASSERT_EQ(volume.Open(ToPath("SUB/NESTED.TXT"), OpenAccess::kReadWrite, file), kDosOk);
    file.Seek(10);
    ASSERT_EQ(file.Write({}, done), kDosOk);  // cut to 10 bytes
    ASSERT_EQ(file.Close(), kDosOk);
    // A file that takes every free cluster, written short.
    ASSERT_EQ(volume.Create(ToPath("SUB/LOW/FILLER.BIN"), 0, file), kDosOk);
    // 4 MiB is more than the free space this test expects. The write stops when clusters run out,
    // and done tells how many bytes landed.
    const std::vector<std::uint8_t> huge(4 * 1024 * 1024, 0xA5);
    ASSERT_EQ(file.Write(huge, done), kDosOk);
    EXPECT_LT(done, huge.size());
    ASSERT_EQ(file.Close(), kDosOk);
    FreeSpace space;
    ASSERT_EQ(volume.GetFreeSpace(space), kDosOk);
    EXPECT_EQ(space.freeClusters, 0u);
    FatFile label;
    // Makes a new label entry, then sets the boot sector's label to the same upper-case name, so
    // mtools reads a single label.
    ASSERT_EQ(volume.Create(ToPath("renamed"), kAttributeVolumeLabel, label), kDosOk);
    MediaId id;
    ASSERT_EQ(volume.GetMediaId(id), kDosOk);
    // Copies the 11 blank-padded characters of the literal; its terminating zero is not copied.
    std::copy_n("RENAMED    ", id.label.size(), id.label.begin());
    ASSERT_EQ(volume.SetMediaId(id), kDosOk);
    SaveImage(device.image());

    EXPECT_EQ(MtoolsLabel(image_), "RENAMED    ");
    // Compares only the root and the two directories whose contents the changes touched.
    for (const std::string directory : {"", "SUB", "SUB/LOW"}) {
        EXPECT_EQ(OurListing(volume, directory), MtoolsListing(image_, directory)) << "in ::/" << directory;
    }
    EXPECT_EQ(MtoolsFreeBytes(image_), 0u);
    // The file holds exactly the bytes the short write reported, all of them 0xA5.
    EXPECT_EQ(MtoolsCopyOut(image_, "SUB/LOW/FILLER.BIN", folder_.path()).bytes, std::string(done, '\xA5'));
    const ToolRun fsck = FsckCheck(image_);
    EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
}

// Deleting, renaming or removing an entry takes its long name with it: mtools shows no long name
// for what was renamed, and fsck.fat finds no orphaned pieces.
TEST(FatLongNameTest, LongNamesGoWithTheirEntries) {
    PrepareToolEnvironment();
    duvo::test::TempFolder folder;
    const std::string image = (folder / "volume.img").string();
    // A FAT12 volume from mkfs.fat, written to the image file so that mtools can add long names to
    // it.
    const std::vector<std::uint8_t> blank = MakeMkfsVolume(folder.path(), "-F 12", 1440);
    duvo::test::WriteText(image, std::string(blank.begin(), blank.end()));
    // Each file's contents are its own long name, so the file can still be recognised by content
    // after a rename.
    for (const char* name : {"first long name.txt", "second long name.txt", "third long name.txt"}) {
        duvo::test::WriteText(folder / name, name);
        ASSERT_EQ(RunTool("mcopy -i " + image + " '" + (folder / name).string() + "' ::").exitCode, 0);
    }
    ASSERT_EQ(RunTool("mmd -i " + image + " '::a long directory'").exitCode, 0);
    const std::string text = duvo::test::ReadText(image);
    MemorySectorDevice device({text.begin(), text.end()});
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);

    // The short aliases that mtools gave the long names; the volume addresses entries only through
    // these.
    ASSERT_EQ(volume.Delete(ToPath("FIRSTL~1.TXT")), kDosOk);
    ASSERT_EQ(volume.Rename(ToPath("SECOND~1.TXT"), ToPath("SECOND.TXT")), kDosOk);
    // Removing the directory must also take away its long name.
    ASSERT_EQ(volume.RemoveDirectory(ToPath("ALONGD~1")), kDosOk);
    const std::vector<std::uint8_t>& after = device.image();
    duvo::test::WriteText(image, std::string(after.begin(), after.end()));

    const ToolRun listing = RunTool("mdir -i " + image + " ::");
    // mdir shows long names next to short ones, so a remaining piece of the first or second long
    // name would show up in this output.
    EXPECT_EQ(listing.output.find("first long"), std::string::npos) << listing.output;
    EXPECT_EQ(listing.output.find("second long"), std::string::npos) << listing.output;
    // The untouched third file keeps its long name, which shows the removals reached only the
    // entries that were changed.
    EXPECT_NE(listing.output.find("third long name.txt"), std::string::npos) << listing.output;
    // The renamed entry still points to the original data.
    EXPECT_EQ(MtoolsCopyOut(image, "SECOND.TXT", folder.path()).bytes, "second long name.txt");
    const ToolRun fsck = FsckCheck(image);
    EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
}

// Each test instance takes the name of its source, so a failing geometry is named in the output.
INSTANTIATE_TEST_SUITE_P(Geometries, FatOracleTest, ::testing::ValuesIn(AllVolumeSources()),
                         [](const ::testing::TestParamInfo<VolumeSource>& info) { return info.param.name; });

}  // namespace
}  // namespace duvo::dos::fat::test
