// What DOS programs see of a FAT12 volume: finds, refusals, writes, stamps, handles, label, media ID.
#include "platform/dos/fat/fat_volume.h"

#include <gtest/gtest.h>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/fat_table.h"
#include "platform/dos/fat/memory_sector_device.h"
#include "platform/dos/fat/sample_tree.h"
#include "platform/dos/fat/volume_bytes.h"

namespace duvo::dos::fat::test {
namespace {

// Eleven '?' match every name in both the name and extension fields.
constexpr DirectoryName kAnyName = {'?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?'};
// Two stamps on the same day, so a test can tell which clock reading an entry received by
// switching now_. The evening stamp has 10 seconds, an even count, as DOS stamps keep time in
// two-second units.
constexpr DosTimestamp kMorning = PackDosTimestamp(2024, 6, 1, 9, 0, 0);
constexpr DosTimestamp kEvening = PackDosTimestamp(2024, 6, 1, 21, 30, 10);

// Views the string's bytes without copying; the span is valid only while text lives.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every test starts from an empty kLayout1440 image in memory, mounted, with a clock that reads
// now_.
class FatVolumeTest : public ::testing::Test {
  protected:
    void SetUp() override { Remount(); }

    void Remount() {
        // Mounts anew on device_. After device_ is replaced, the volume reads the new image, and
        // handles from the earlier mount go stale.
        ASSERT_EQ(volume_.Mount(device_), kDosOk);
        // The lambda reads now_ on every call, so assigning now_ changes the stamps of later
        // writes.
        volume_.SetClock([this] { return now_; });
    }

    // Creates or recreates the file, writes every byte and closes it; any failure stops the test
    // and names the path.
    void Make(const std::string& path, const std::string& bytes, std::uint8_t attributes = 0) {
        FatFile file;
        ASSERT_EQ(volume_.Create(ToPath(path), attributes, file), kDosOk) << path;
        std::uint32_t done = 0;
        ASSERT_EQ(file.Write(Bytes(bytes), done), kDosOk);
        ASSERT_EQ(file.Close(), kDosOk);
    }

    // Marker strings stand in for an open or read failure. substr keeps only what Read actually
    // delivered.
    std::string Contents(const std::string& path) {
        FatFile file;
        if (volume_.Open(ToPath(path), OpenAccess::kRead, file) != kDosOk) return "<missing>";
        std::string bytes(file.size(), '\0');
        std::uint32_t done = 0;
        if (file.Read({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, done) != kDosOk) {
            return "<unreadable>";
        }
        return bytes.substr(0, done);
    }

    // Splits the path into its parent directory and its last name, which becomes the search
    // pattern, so an exact name finds that entry. The default mask finds directories and normal
    // files; hidden files need kAttributeHidden. The path needs at least one element.
    DirectoryEntry Find(const std::string& path, std::uint8_t mask = kAttributeDirectory) {
        const std::vector<DirectoryName> full = ToPath(path);
        FindState state;
        DirectoryEntry entry;
        EXPECT_EQ(
            volume_.FindFirst(DirectoryPath(full).first(full.size() - 1), full.back(), mask, state, entry),
            kDosOk)
            << path;
        return entry;
    }

    std::uint32_t FreeClusters() {
        FreeSpace space;
        EXPECT_EQ(volume_.GetFreeSpace(space), kDosOk);
        return space.freeClusters;
    }

    // Copies the device bytes, so later writes leave the snapshot as it was.
    Image Snapshot() const { return {device_.image()}; }

    // Declared before volume_, so the device exists when SetUp mounts it.
    MemorySectorDevice device_{MakeEmptyVolume(kLayout1440)};
    FatVolume volume_;
    DosTimestamp now_ = kMorning;
};

// Which entries a find reports for each attribute mask: DOS's rule.
struct MaskCase {
    std::uint8_t mask;
    // Blank-separated display names in directory order, which on this empty root is the order of
    // creation.
    const char* found;
};

// Normal files, read-only ones included, appear for every mask except the label-only one. Each of
// the hidden, system and directory bits adds its own kind, and the label bit alone reports only
// the label. 0x16 is hidden, system and directory together; 0x1E adds the label bit.
constexpr MaskCase kMaskCases[] = {
    {0x00, "PLAIN.TXT RO.TXT"},                      // normal files only
    {kAttributeHidden, "PLAIN.TXT RO.TXT HID.TXT"},  // and the hidden ones
    {kAttributeSystem, "PLAIN.TXT RO.TXT SYS.TXT"},  // and the system ones
    {kAttributeDirectory, "PLAIN.TXT RO.TXT DIR"},   // and directories
    {kAttributeHidden | kAttributeSystem, "PLAIN.TXT RO.TXT HID.TXT SYS.TXT"},
    {kAttributeVolumeLabel, "MY DISK"},                      // the label alone
    {0x16, "PLAIN.TXT RO.TXT HID.TXT SYS.TXT DIR"},          // everything but the label
    {0x1E, "PLAIN.TXT RO.TXT HID.TXT SYS.TXT DIR MY DISK"},  // everything
};

TEST_F(FatVolumeTest, FindFollowsTheAttributeMask) {
    Make("PLAIN.TXT", "p");
    Make("RO.TXT", "r", kAttributeReadOnly);
    Make("HID.TXT", "h", kAttributeHidden);
    Make("SYS.TXT", "s", kAttributeSystem);
    ASSERT_EQ(volume_.MakeDirectory(ToPath("DIR")), kDosOk);
    FatFile label;
    // Given in lower case; the table expects it back upper-cased as "MY DISK".
    ASSERT_EQ(volume_.Create(ToPath("my disk"), kAttributeVolumeLabel, label), kDosOk);
    for (const MaskCase& c : kMaskCases) {
        std::string found;
        FindState state;
        DirectoryEntry entry;
        DosError error = volume_.FindFirst({}, kAnyName, c.mask, state, entry);
        for (; error == kDosOk; error = volume_.FindNext(state, entry)) {
            found += (found.empty() ? "" : " ") + ToDisplayName(entry.name);
        }
        EXPECT_EQ(error, kDosNoMoreFiles);
        EXPECT_EQ(found, c.found) << "mask " << int{c.mask};
        // Asking again after the end still gives no more files instead of starting over.
        EXPECT_EQ(volume_.FindNext(state, entry), kDosNoMoreFiles);  // and stays at the end
    }
}

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

// Each name and pattern is the 11-character pair of blank-padded fields, 8 for the name and 3 for
// the extension, with no dot between them.
constexpr PatternCase kPatternCases[] = {
    {"README  TXT", "????????TXT", true},   // *.TXT as DOS expands it
    {"README  TXT", "*       TXT", true},   // a star ends the name field
    {"README  DOC", "*       TXT", false},  // but not the extension's test
    {"README  TXT", "R*      *  ", true},   // a star in each field
    {"README  TX ", "README  TX?", true},   // '?' takes the blank past a short extension
    {"AB      C  ", "A       ???", false},  // a blank in the pattern wants a blank
    {"README  TXT", "readme  txt", false},  // names arrive in upper case; no folding here
};

TEST(DirectoryNameTest, MatchesPatternsAsDosDoes) {
    for (const PatternCase& c : kPatternCases) {
        DirectoryName name, pattern;
        // Copies exactly 11 characters, without the literal's terminating zero.
        std::copy_n(c.name, 11, name.begin());
        std::copy_n(c.pattern, 11, pattern.begin());
        EXPECT_EQ(MatchesPattern(name, pattern), c.matches) << c.name << " / " << c.pattern;
    }
}

TEST_F(FatVolumeTest, SubdirectoriesBeginWithDotAndDotDot) {
    ASSERT_EQ(volume_.MakeDirectory(ToPath("OUTER")), kDosOk);
    ASSERT_EQ(volume_.MakeDirectory(ToPath("OUTER/INNER")), kDosOk);
    const std::uint16_t outer = Find("OUTER").firstCluster;
    const std::uint16_t inner = Find("OUTER/INNER").firstCluster;
    EXPECT_EQ(Find("OUTER/.").firstCluster, outer);
    // In a directory directly under the root, ".." holds cluster 0, which stands for the root.
    EXPECT_EQ(Find("OUTER/..").firstCluster, 0);  // the root
    EXPECT_EQ(Find("OUTER/INNER/.").firstCluster, inner);
    EXPECT_EQ(Find("OUTER/INNER/..").firstCluster, outer);
    // The ".." entry received the clock's stamp at the time INNER was made.
    EXPECT_EQ(Find("OUTER/INNER/..").written, kMorning);
    // Path resolution follows ".." back up to OUTER and then down into INNER again.
    EXPECT_EQ(volume_.CheckDirectory(ToPath("OUTER/INNER/../INNER")), kDosOk);
}

// Requests DOS refuses; a refusal changes nothing on the disk.
struct RefusalCase {
    const char* name;
    // A plain function pointer. The captureless lambdas in the table convert to it, which lets the
    // table be constexpr.
    DosError (*request)(FatVolume&);
    DosError expected;
};

DosError OpenPath(FatVolume& v, const char* path, OpenAccess access) {
    FatFile file;
    return v.Open(ToPath(path), access, file);
}

DosError CreatePath(FatVolume& v, const char* path, std::uint8_t attributes) {
    FatFile file;
    return v.Create(ToPath(path), attributes, file);
}

// Opens PLAIN.TXT with the given access and then tries one byte in the direction that access does
// not allow. A nonzero error from Open is returned as it is.
DosError UseHandle(FatVolume& v, OpenAccess access, bool write) {
    FatFile file;
    if (const DosError error = v.Open(ToPath("PLAIN.TXT"), access, file)) return error;
    std::uint8_t byte = 'x';
    std::uint32_t done = 0;
    return write ? file.Write({&byte, 1}, done) : file.Read({&byte, 1}, done);
}

// Every case runs against the files set up in RefusesWhatDosRefuses. Directories can be renamed in
// place elsewhere, but moving one into another directory is refused. Removing a file or a missing
// directory, creating a wildcard name, and changing into a file all report the path as not found
// rather than the file.
constexpr RefusalCase kRefusalCases[] = {
    {"OpenMissing", [](FatVolume& v) { return OpenPath(v, "NONE.TXT", OpenAccess::kRead); },
     kDosFileNotFound},
    {"OpenInMissingDirectory", [](FatVolume& v) { return OpenPath(v, "NODIR/A.TXT", OpenAccess::kRead); },
     kDosPathNotFound},
    {"OpenThroughAFile", [](FatVolume& v) { return OpenPath(v, "PLAIN.TXT/A.TXT", OpenAccess::kRead); },
     kDosPathNotFound},
    {"OpenADirectory", [](FatVolume& v) { return OpenPath(v, "DIR", OpenAccess::kRead); }, kDosAccessDenied},
    {"OpenReadOnlyToWrite", [](FatVolume& v) { return OpenPath(v, "RO.TXT", OpenAccess::kReadWrite); },
     kDosAccessDenied},
    {"WriteThroughAReadHandle", [](FatVolume& v) { return UseHandle(v, OpenAccess::kRead, true); },
     kDosAccessDenied},
    {"ReadThroughAWriteHandle", [](FatVolume& v) { return UseHandle(v, OpenAccess::kWrite, false); },
     kDosAccessDenied},
    {"CreateOverReadOnly", [](FatVolume& v) { return CreatePath(v, "RO.TXT", 0); }, kDosAccessDenied},
    {"CreateOverADirectory", [](FatVolume& v) { return CreatePath(v, "DIR", 0); }, kDosAccessDenied},
    {"CreateADirectory", [](FatVolume& v) { return CreatePath(v, "NEW", kAttributeDirectory); },
     kDosAccessDenied},
    {"CreateInMissingDirectory", [](FatVolume& v) { return CreatePath(v, "NODIR/A.TXT", 0); },
     kDosPathNotFound},
    {"CreateAWildcard", [](FatVolume& v) { return CreatePath(v, "A?.TXT", 0); }, kDosPathNotFound},
    {"LabelInASubdirectory", [](FatVolume& v) { return CreatePath(v, "DIR/LABEL", kAttributeVolumeLabel); },
     kDosAccessDenied},
    {"DeleteReadOnly", [](FatVolume& v) { return v.Delete(ToPath("RO.TXT")); }, kDosAccessDenied},
    {"DeleteADirectory", [](FatVolume& v) { return v.Delete(ToPath("DIR")); }, kDosAccessDenied},
    {"DeleteMissing", [](FatVolume& v) { return v.Delete(ToPath("NONE.TXT")); }, kDosFileNotFound},
    {"MakeExistingDirectory", [](FatVolume& v) { return v.MakeDirectory(ToPath("DIR")); }, kDosAccessDenied},
    {"MakeDirectoryOverAFile", [](FatVolume& v) { return v.MakeDirectory(ToPath("PLAIN.TXT")); },
     kDosAccessDenied},
    {"MakeInMissingDirectory", [](FatVolume& v) { return v.MakeDirectory(ToPath("NODIR/NEW")); },
     kDosPathNotFound},
    {"RemoveNonEmpty", [](FatVolume& v) { return v.RemoveDirectory(ToPath("DIR")); }, kDosAccessDenied},
    {"RemoveAFile", [](FatVolume& v) { return v.RemoveDirectory(ToPath("PLAIN.TXT")); }, kDosPathNotFound},
    {"RemoveMissing", [](FatVolume& v) { return v.RemoveDirectory(ToPath("NODIR")); }, kDosPathNotFound},
    {"RemoveTheRoot", [](FatVolume& v) { return v.RemoveDirectory({}); }, kDosAccessDenied},
    {"RemoveDotDot", [](FatVolume& v) { return v.RemoveDirectory(ToPath("DIR/..")); }, kDosAccessDenied},
    {"RenameOntoAFile", [](FatVolume& v) { return v.Rename(ToPath("PLAIN.TXT"), ToPath("RO.TXT")); },
     kDosAccessDenied},
    {"RenameMissing", [](FatVolume& v) { return v.Rename(ToPath("NONE.TXT"), ToPath("NEW.TXT")); },
     kDosFileNotFound},
    {"MoveADirectory", [](FatVolume& v) { return v.Rename(ToPath("EMPTY"), ToPath("DIR/EMPTY")); },
     kDosAccessDenied},
    {"SetTheDirectoryBit",
     [](FatVolume& v) { return v.SetAttributes(ToPath("PLAIN.TXT"), kAttributeDirectory); },
     kDosAccessDenied},
    {"ChangeIntoAFile", [](FatVolume& v) { return v.CheckDirectory(ToPath("PLAIN.TXT")); }, kDosPathNotFound},
};

TEST_F(FatVolumeTest, RefusesWhatDosRefuses) {
    Make("PLAIN.TXT", "plain");
    Make("RO.TXT", "read-only", kAttributeReadOnly);
    ASSERT_EQ(volume_.MakeDirectory(ToPath("DIR")), kDosOk);
    ASSERT_EQ(volume_.MakeDirectory(ToPath("EMPTY")), kDosOk);
    Make("DIR/FILE.TXT", "inside");
    // One snapshot serves every case. Since no refusal may touch the disk, every case starts from
    // the same state, and a case that did change the disk would also show up in the cases after
    // it.
    const Image before = Snapshot();
    for (const RefusalCase& c : kRefusalCases) {
        EXPECT_EQ(c.request(volume_), c.expected) << c.name;
        EXPECT_EQ(device_.image(), before.bytes) << c.name << " changed the disk";
    }
}

TEST_F(FatVolumeTest, FullRootDirectoryRefusesOneMore) {
    // Names F0 to F223 make 224 empty entries that take no clusters; the test expects that count
    // to fill this layout's root.
    for (int i = 0; i < 224; ++i) Make("F" + std::to_string(i), "");
    FatFile file;
    EXPECT_EQ(volume_.Create(ToPath("ONEMORE"), 0, file), kDosAccessDenied);
    // Neither a file nor a directory fits; the root does not grow.
    EXPECT_EQ(volume_.MakeDirectory(ToPath("ONEMORE")), kDosAccessDenied);
}

TEST_F(FatVolumeTest, CreatingOverAFileEmptiesItAndFreesItsClusters) {
    // With 512-byte clusters, 5000 bytes take 10 clusters (9 full and 392 bytes in the tenth),
    // while "new" takes one. Recreating the file returns the old chain, leaving empty - 1.
    const std::uint32_t empty = FreeClusters();
    Make("OLD.TXT", std::string(5000, 'o'), kAttributeHidden);
    EXPECT_EQ(FreeClusters(), empty - 10);
    Make("OLD.TXT", "new");
    EXPECT_EQ(FreeClusters(), empty - 1);
    EXPECT_EQ(Contents("OLD.TXT"), "new");
    // Creating with attributes 0 drops the old hidden bit, and the new entry carries the archive
    // bit alone.
    EXPECT_EQ(Find("OLD.TXT").attributes, kAttributeArchive);
}

TEST_F(FatVolumeTest, BytesNeverWrittenReadAsZeros) {
    // Fills 10 clusters with 0xEE and then frees them, so the next file's first-fit clusters still
    // hold those stale bytes.
    Make("GARBAGE.BIN", std::string(5000, '\xEE'));
    ASSERT_EQ(volume_.Delete(ToPath("GARBAGE.BIN")), kDosOk);
    FatFile file;
    ASSERT_EQ(volume_.Create(ToPath("SPARSE.BIN"), 0, file), kDosOk);
    std::uint32_t done = 0;
    // Seeks past the end without writing the first 3000 bytes.
    file.Seek(3000);
    ASSERT_EQ(file.Write(Bytes("x"), done), kDosOk);
    file.Seek(4200);
    ASSERT_EQ(file.Write({}, done), kDosOk);  // writing nothing extends the file to here
    ASSERT_EQ(file.Close(), kDosOk);
    // 3000 zeros, the "x" at offset 3000, then 1199 zeros up to the size of 4200.
    EXPECT_EQ(Contents("SPARSE.BIN"), std::string(3000, '\0') + "x" + std::string(1199, '\0'));
}

TEST_F(FatVolumeTest, WritingNothingCutsTheFileAtThePosition) {
    const std::uint32_t empty = FreeClusters();
    Make("CUT.TXT", std::string(5000, 'c'));
    FatFile file;
    ASSERT_EQ(volume_.Open(ToPath("CUT.TXT"), OpenAccess::kWrite, file), kDosOk);
    // Cutting at 600 keeps 2 clusters (512 + 88 bytes); the other 8 go back to the free space.
    file.Seek(600);
    std::uint32_t done = 0;
    ASSERT_EQ(file.Write({}, done), kDosOk);
    EXPECT_EQ(file.size(), 600u);
    ASSERT_EQ(file.Close(), kDosOk);
    EXPECT_EQ(Contents("CUT.TXT"), std::string(600, 'c'));
    EXPECT_EQ(FreeClusters(), empty - 2);
}

TEST_F(FatVolumeTest, WritesSetTheArchiveBitAndTheStamp) {
    Make("DOC.TXT", "first");
    EXPECT_EQ(Find("DOC.TXT").written, kMorning);
    // SetAttributes replaces the whole set, so the archive bit from creation is gone. Find then
    // needs the hidden bit in its mask.
    ASSERT_EQ(volume_.SetAttributes(ToPath("DOC.TXT"), kAttributeHidden), kDosOk);
    EXPECT_EQ(Find("DOC.TXT", kAttributeHidden).attributes, kAttributeHidden);

    now_ = kEvening;
    FatFile file;
    ASSERT_EQ(volume_.Open(ToPath("DOC.TXT"), OpenAccess::kReadWrite, file), kDosOk);
    std::uint32_t done = 0;
    // Writes from position 0; "second" is longer than "first", so the file becomes exactly
    // "second".
    ASSERT_EQ(file.Write(Bytes("second"), done), kDosOk);
    ASSERT_EQ(file.Close(), kDosOk);
    EXPECT_EQ(Find("DOC.TXT", kAttributeHidden).attributes, kAttributeHidden | kAttributeArchive);
    EXPECT_EQ(Find("DOC.TXT", kAttributeHidden).written, kEvening);

    // A stamp set through the handle stays, whatever is written after it.
    const DosTimestamp old = PackDosTimestamp(1991, 8, 25, 20, 57, 8);
    ASSERT_EQ(volume_.Open(ToPath("DOC.TXT"), OpenAccess::kReadWrite, file), kDosOk);
    // The stamp set through the handle outlasts the write that follows, and the close keeps it
    // instead of taking the clock's time.
    ASSERT_EQ(file.SetTimestamp(old), kDosOk);
    // Seeking to the size appends to the file.
    file.Seek(file.size());
    ASSERT_EQ(file.Write(Bytes("third"), done), kDosOk);
    ASSERT_EQ(file.Close(), kDosOk);
    EXPECT_EQ(Find("DOC.TXT", kAttributeHidden).written, old);
    EXPECT_EQ(Contents("DOC.TXT"), "secondthird");
}

TEST_F(FatVolumeTest, ReadingWritesNothing) {
    Make("READ.ME", std::string(3000, 'r'));
    // A copy of the set taken after Make, so any sector the read writes would show as a
    // difference.
    const std::set<std::uint32_t> written = device_.writtenSectors();
    EXPECT_EQ(Contents("READ.ME"), std::string(3000, 'r'));
    EXPECT_EQ(device_.writtenSectors(), written);
}

TEST_F(FatVolumeTest, AllocationIsFirstFitAndPassesBadClusters) {
    Image image = Snapshot();
    // Marks clusters 2 and 3 bad in a copy of the image, which then replaces the device and is
    // mounted again.
    image.SetFat(2, kClusterBad);
    image.SetFat(3, kClusterBad);
    device_ = MemorySectorDevice(image.bytes);
    Remount();
    // The empty volume's 2847 data clusters minus the two bad ones.
    EXPECT_EQ(FreeClusters(), 2847u - 2);
    Make("A.BIN", "a");                     // cluster 4
    Make("B.BIN", std::string(1024, 'b'));  // 5, 6
    Make("C.BIN", "c");                     // 7
    ASSERT_EQ(volume_.Delete(ToPath("B.BIN")), kDosOk);
    // 1500 bytes need three clusters: first fit takes the freed 5 and 6, skips 7, which C.BIN
    // holds, and takes 8.
    Make("D.BIN", std::string(1500, 'd'));  // 5, 6, then 8
    image = Snapshot();
    EXPECT_EQ(image.FirstCluster("A.BIN"), 4);
    EXPECT_EQ(image.FirstCluster("D.BIN"), 5);
    EXPECT_EQ(image.Fat(5), 6);
    EXPECT_EQ(image.Fat(6), 8);
    EXPECT_EQ(image.Fat(8), kClusterEndOfChain);
    EXPECT_EQ(image.Fat(2), kClusterBad);
    // Every copy of the FAT must carry the same entries after the writes.
    EXPECT_TRUE(image.FatCopiesAlike());
}

TEST_F(FatVolumeTest, HandlesDieWithTheirMountAndTheirClose) {
    Make("KEEP.TXT", "keep");
    FatFile open;
    ASSERT_EQ(volume_.Open(ToPath("KEEP.TXT"), OpenAccess::kRead, open), kDosOk);
    FatFile closed;
    ASSERT_EQ(volume_.Open(ToPath("KEEP.TXT"), OpenAccess::kRead, closed), kDosOk);
    ASSERT_EQ(closed.Close(), kDosOk);
    // A new mount makes handles from the earlier mount stale.
    Remount();
    std::uint8_t byte = 0;
    std::uint32_t done = 0;
    // A handle still open across the remount reports a disk change. A closed handle reports an
    // invalid handle, and so does a second close.
    EXPECT_EQ(open.Read({&byte, 1}, done), kDosInvalidDiskChange);
    EXPECT_EQ(closed.Read({&byte, 1}, done), kDosInvalidHandle);
    EXPECT_EQ(closed.Close(), kDosInvalidHandle);
}

TEST_F(FatVolumeTest, ALabelReplacesTheOldOneInUpperCase) {
    FatFile label;
    ASSERT_EQ(volume_.Create(ToPath("first"), kAttributeVolumeLabel, label), kDosOk);
    // done is preset to 1 so the test can see Write set it to 0: a label handle accepts no data
    // but still reports success.
    std::uint32_t done = 1;
    EXPECT_EQ(label.Write(Bytes("ignored"), done), kDosOk);
    EXPECT_EQ(done, 0u);
    ASSERT_EQ(label.Close(), kDosOk);
    Make("FILE.TXT", "f");
    // A mixed-case name with an extension is stored upper-cased in the two blank-padded fields,
    // giving "SECOND  LB ".
    ASSERT_EQ(volume_.Create(ToPath("Second.lb"), kAttributeVolumeLabel, label), kDosOk);
    FindState state;
    DirectoryEntry entry;
    ASSERT_EQ(volume_.FindFirst({}, kAnyName, kAttributeVolumeLabel, state, entry), kDosOk);
    EXPECT_EQ(std::string(entry.name.begin(), entry.name.end()), "SECOND  LB ");
    // Only one label remains, even with a file entry made between the two labels.
    EXPECT_EQ(volume_.FindNext(state, entry), kDosNoMoreFiles);
}

TEST_F(FatVolumeTest, MediaIdLivesInTheBootSector) {
    MediaId id;
    ASSERT_EQ(volume_.GetMediaId(id), kDosOk);
    EXPECT_EQ(id.serialNumber, 0x1A2B3C4Du);
    EXPECT_EQ(std::string(id.label.begin(), id.label.end()), "NO NAME    ");
    EXPECT_EQ(std::string(id.fileSystemType.begin(), id.fileSystemType.end()), "FAT12   ");

    const Image before = Snapshot();
    // The serial, the 11-character label and the 8-character file system type.
    id = {0xCAFEF00D,
          {'V', 'O', 'L', 'U', 'M', 'E', ' ', ' ', ' ', ' ', ' '},
          {'F', 'A', 'T', '1', '2', ' ', ' ', ' '}};
    ASSERT_EQ(volume_.SetMediaId(id), kDosOk);
    const Image after = Snapshot();
    // Only bytes 39 to 61 of the boot sector may change: the serial at 39-42, the label at 43-53
    // and the file system type at 54-61.
    for (std::size_t at = 0; at < after.bytes.size(); ++at) {
        if (at >= 39 && at < 62) continue;
        ASSERT_EQ(after.bytes[at], before.bytes[at]) << "byte " << at;
    }
    // The serial is stored little-endian, so its lowest byte comes first at 39 and its highest at
    // 42.
    EXPECT_EQ(after.bytes[39], 0x0D);
    EXPECT_EQ(after.bytes[42], 0xCA);
    EXPECT_EQ(std::string(after.bytes.begin() + 43, after.bytes.begin() + 54), "VOLUME     ");
    Remount();
    MediaId read;
    ASSERT_EQ(volume_.GetMediaId(read), kDosOk);
    EXPECT_EQ(read.serialNumber, 0xCAFEF00Du);

    Image plain = Snapshot();
    // Byte 38 is the extended boot signature. A zero there means there is no extended record, so
    // both get and set refuse with access denied.
    plain.bytes[38] = 0;  // no extended boot record
    device_ = MemorySectorDevice(plain.bytes);
    Remount();
    EXPECT_EQ(volume_.GetMediaId(read), kDosAccessDenied);
    EXPECT_EQ(volume_.SetMediaId(id), kDosAccessDenied);
}

TEST_F(FatVolumeTest, FreeSpaceComesFromTheFat) {
    FreeSpace space;
    ASSERT_EQ(volume_.GetFreeSpace(space), kDosOk);
    EXPECT_EQ(space.sectorsPerCluster, 1u);
    EXPECT_EQ(space.freeClusters, 2847u);
    EXPECT_EQ(space.bytesPerSector, 512u);
    // On the empty volume, free and total clusters are the same.
    EXPECT_EQ(space.totalClusters, 2847u);
}

TEST_F(FatVolumeTest, AWriteProtectedDiskSaysSo) {
    // The mounted volume reports the device's write protection as kDosWriteProtected, not as an
    // access error.
    device_.setWriteProtected(true);
    FatFile file;
    EXPECT_EQ(volume_.Create(ToPath("NEW.TXT"), 0, file), kDosWriteProtected);
    EXPECT_EQ(volume_.MakeDirectory(ToPath("NEW")), kDosWriteProtected);
    device_.setWriteProtected(false);
    // Clearing the flag lets the same mount write again without remounting.
    Make("NEW.TXT", "after all");
    EXPECT_EQ(Contents("NEW.TXT"), "after all");
}

}  // namespace
}  // namespace duvo::dos::fat::test
