/*
 * Tests loading and saving medium files through LoadMediumFile, SaveMediumFile and the path
 * helpers, using real files in a scratch folder per test. The name decides whether a path is a raw
 * image and where its track image lies. A failed load reports the path in its message and leaves
 * the target Medium untouched. A save picks the kind from the name for a new file but keeps the
 * kind of a file already there, and a failed save leaves the old bytes and no stray files;
 * FileSizeLimit fakes a full disk for this.
 */
#include "platform/floppy/media_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/floppy/image_disk.h"
#include "platform/floppy/media_fixtures.h"
#include "platform/floppy/track_image.h"

namespace duvo::floppy {
namespace {

using testing_support::ExpectSameMedium;
using testing_support::FormattedMedium;
using testing_support::k144;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Error messages are checked by substring, so the wording around the path or the reason may change
// freely.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MediaFileNames, RawImagesAreKnownByTheirExtension) {
    struct Case {
        const char* path;
        bool raw;
    };
    // Raw extensions are matched in any case, and only as the last extension of the final name. A
    // folder named "images.img" in the path, a name that is only ".img", near-misses such as
    // ".image" or ".im", and a raw extension followed by ".dti" all count as not raw.
    const Case cases[] = {
        {"A.img", true},
        {"disk.IMA", true},
        {"/home/u/Disk.Img", true},
        {"b.dti", false},
        {"plain", false},
        {"x.img.dti", false},
        {"images.img/disk", false},
        {".img", false},
        {"x.image", false},
        {"x.im", false},
        {"a.vfd", true},
        {"B.FLP", true},
        {"c.dsk", true},
        {"x.vfd.dti", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRawImagePath(c.path), c.raw) << c.path;
}

TEST(MediaFileNames, ARawImagesTrackImageLiesBesideIt) {
    // Only the last extension is swapped and its case is dropped: "old.v2.img" keeps ".v2",
    // "DISK.IMA" becomes "DISK.dti", and a name with no extension gets ".dti" added.
    EXPECT_EQ(TrackImagePathFor("A.img"), std::filesystem::path("A.dti"));
    EXPECT_EQ(TrackImagePathFor("/media/x/DISK.IMA"), std::filesystem::path("/media/x/DISK.dti"));
    EXPECT_EQ(TrackImagePathFor("noext"), std::filesystem::path("noext.dti"));
    EXPECT_EQ(TrackImagePathFor("old.v2.img"), std::filesystem::path("old.v2.dti"));
}

TEST(MediaFileLoad, WhatCannotBeReadIsSaidByName) {
    ScratchDir dir;
    // A fifo would block a plain open for reading until a writer appears, so this case hangs
    // instead of failing if the loader treats it as an ordinary file.
    ASSERT_EQ(::mkfifo((dir / "fifo.img").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.img");
    for (const char* name : {"missing.img", "folder.img", "fifo.img"}) {
        SCOPED_TRACE(name);
        // The medium starts at Extra while the hint is High, so an unchanged highest() shows that
        // the failed load wrote nothing into it.
        Medium medium(Density::Extra);
        const MediaFileResult result = LoadMediumFile(dir / name, Density::High, medium);
        EXPECT_EQ(result.status, MediaFileStatus::kCannotRead);
        EXPECT_TRUE(Contains(result.message, (dir / name).string())) << result.message;
        EXPECT_EQ(medium.highest(), Density::Extra) << "the medium is left alone";
    }
}

TEST(MediaFileLoad, AnUnreadableFileCannotBeRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
    ScratchDir dir;
    const auto file = dir / "locked.img";
    ASSERT_TRUE(SaveMediumFile(FormattedMedium(k144, Density::High), file).ok());
    // With no permission bits, the file exists but opening it fails, which differs from the
    // missing, folder and fifo cases.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    Medium medium;
    EXPECT_EQ(LoadMediumFile(file, Density::High, medium).status, MediaFileStatus::kCannotRead);
}

// A file named for a kind it is not, nor of a raw image's size, is said to be neither.
TEST(MediaFileLoad, AFileNamedForAKindItIsNotSaysBoth) {
    // 100 bytes of 'x' match no raw geometry and carry neither signature. The status is
    // kUnknownRawSize, but the message must also name the kind the extension promised; the
    // uppercase ".IMD" shows that check ignores case.
    const struct {
        const char* name;
        const char* says;
    } cases[] = {{"junk.dti", "signature"}, {"junk.IMD", "ImageDisk"}};
    for (const auto& c : cases) {
        ScratchDir dir;
        WriteBytes(dir / c.name, std::vector<std::uint8_t>(100, 'x'));
        Medium medium;
        const MediaFileResult result = LoadMediumFile(dir / c.name, Density::High, medium);
        EXPECT_EQ(result.status, MediaFileStatus::kUnknownRawSize) << c.name;
        EXPECT_TRUE(Contains(result.message, c.says)) << result.message;
    }
}

TEST(MediaFileSave, ANewImdFileGetsAnImageDisk) {
    ScratchDir dir;
    // The medium is interleaved, so the round trip also checks that ImageDisk keeps each track's
    // sector order, which ExpectSameMedium compares position by position.
    const Medium medium = FormattedMedium(k144, Density::High, true);
    for (const char* name : {"a.imd", "b.IMD"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KindToSave(dir / name), MediumFileKind::kImageDisk);
        ASSERT_TRUE(SaveMediumFile(medium, dir / name).ok());
        EXPECT_TRUE(HasImageDiskSignature(ReadBytes(dir / name)));
        Medium loaded;
        ASSERT_TRUE(LoadMediumFile(dir / name, Density::High, loaded).ok());
        ExpectSameMedium(medium, loaded);
    }
    // A blank disk too: a header and no tracks, loaded at the drive's density.
    ASSERT_TRUE(SaveMediumFile(Medium(Density::Extra), dir / "blank.imd").ok());
    Medium loaded;
    ASSERT_TRUE(LoadMediumFile(dir / "blank.imd", Density::Extra, loaded).ok());
    ExpectSameMedium(Medium(Density::Extra), loaded);
}

TEST(MediaFileSave, ANewFileOfEveryNameButARawOneGetsATrackImage) {
    ScratchDir dir;
    const Medium medium = FormattedMedium(k144, Density::High);
    // Raw names give a bare sector dump with no header: 80 × 2 × 18 × 512 = 1474560 bytes.
    for (const char* name : {"a.img", "b.IMA", "v.vfd", "f.flp", "k.dsk"}) {
        ASSERT_TRUE(SaveMediumFile(medium, dir / name).ok());
        EXPECT_EQ(std::filesystem::file_size(dir / name), 1474560u) << name;
    }
    // Loading with a Double hint still returns the High coating, so the coating comes back from
    // the file's contents and not from the hint.
    for (const char* name : {"c.dti", "d.bin", "e"}) {
        ASSERT_TRUE(SaveMediumFile(medium, dir / name).ok());
        EXPECT_TRUE(HasTrackImageSignature(ReadBytes(dir / name))) << name;
        Medium loaded;
        ASSERT_TRUE(LoadMediumFile(dir / name, Density::Double, loaded).ok());
        ExpectSameMedium(medium, loaded);
    }
}

// Other tools read a file by its content; a save that changed the kind would leave them a file they
// cannot read. So the file there decides, whatever its name.
TEST(MediaFileSave, AnExistingFileKeepsItsKind) {
    const struct {
        const char* name;
        MediumFileKind before;
    } cases[] = {
        {"a.vfd", MediumFileKind::kRaw},        {"b.bin", MediumFileKind::kRaw},
        {"c.dti", MediumFileKind::kRaw},        {"d", MediumFileKind::kRaw},
        {"e.img", MediumFileKind::kTrackImage}, {"f.vfd", MediumFileKind::kTrackImage},
        {"i.imd", MediumFileKind::kRaw},        {"j.imd", MediumFileKind::kTrackImage},
        {"k.img", MediumFileKind::kImageDisk},  {"l.dti", MediumFileKind::kImageDisk},
    };
    const Medium old = FormattedMedium(k144, Density::High);
    // The replacement is interleaved and its first byte changed to 0xEB. The reload can then tell
    // the new disk from the old one in every kind.
    Medium formatted = FormattedMedium(k144, Density::High, true);
    formatted.At(0, 0).sectors[0].data[0] = 0xEB;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::filesystem::path file = dir / c.name;
        std::vector<std::uint8_t> bytes;
        if (c.before == MediumFileKind::kRaw) {
            // 1474560 bytes match a known raw size and carry no signature, so the file reads as
            // raw whatever its name says.
            bytes.assign(1474560u, 0xF6);
        } else if (c.before == MediumFileKind::kTrackImage) {
            ASSERT_TRUE(EncodeTrackImage(old, file, bytes).ok());
        } else {
            ASSERT_TRUE(EncodeImageDisk(old, file, 0, bytes).ok());
        }
        WriteBytes(file, bytes);
        // This checks the precondition that the existing content, and not the name, already fixes
        // the kind.
        ASSERT_EQ(KindToSave(file), c.before);

        ASSERT_TRUE(SaveMediumFile(formatted, file).ok());
        EXPECT_EQ(KindToSave(file), c.before);
        // After the save, the signatures still match the original kind, and a raw file keeps its
        // exact size.
        EXPECT_EQ(HasTrackImageSignature(ReadBytes(file)), c.before == MediumFileKind::kTrackImage);
        EXPECT_EQ(HasImageDiskSignature(ReadBytes(file)), c.before == MediumFileKind::kImageDisk);
        if (c.before == MediumFileKind::kRaw) {
            EXPECT_EQ(std::filesystem::file_size(file), 1474560u);
        }
        Medium loaded;
        ASSERT_TRUE(LoadMediumFile(file, Density::High, loaded).ok());
        EXPECT_EQ(loaded.At(0, 0).sectors[0].data[0], 0xEB);
    }

    // A raw file of a disk raw cannot hold is not made a track image: the disk goes to a new file.
    ScratchDir dir;
    WriteBytes(dir / "g.vfd", std::vector<std::uint8_t>(1474560u, 0xF6));
    // A CRC error cannot be kept in a plain sector dump. The save over the raw file is refused
    // with kKindCannotHold, and the file still holds its 0xF6 bytes.
    formatted.At(3, 1).sectors[2].crcError = true;
    EXPECT_EQ(SaveMediumFile(formatted, dir / "g.vfd").status, MediaFileStatus::kKindCannotHold);
    EXPECT_EQ(ReadBytes(dir / "g.vfd"), std::vector<std::uint8_t>(1474560u, 0xF6));
}

TEST(MediaFileSave, SavingReplacesTheOldFileAndKeepsItsPermissions) {
    ScratchDir dir;
    const auto file = dir / "A.dti";
    ASSERT_TRUE(SaveMediumFile(Medium(Density::High), file).ok());
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(SaveMediumFile(FormattedMedium(k144, Density::High), file).ok());
    // A track image of a full 1.44 meg disk is larger than the 1474560 data bytes, so the blank
    // image was really replaced.
    EXPECT_GT(std::filesystem::file_size(file), 1474560u);
    // The permission bits set on the old file survive the replacement, and only A.dti remains in
    // the folder.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"A.dti"});
}

// Makes writes past `bytes` fail for the rest of the scope, as a full disk would: it works for
// root too, unlike a read-only folder.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of killing
    // the test process. Only the soft limit is lowered and the hard limit is kept, so the
    // destructor can raise the soft limit back. active_ records whether setrlimit succeeded.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool active() const { return active_; }

  private:
    // Saved on construction so the destructor can restore the limit and the signal handler.
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

TEST(MediaFileSave, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
    ScratchDir dir;
    for (const char* name : {"A.img", "B.dti"}) {
        SCOPED_TRACE(name);
        const auto file = dir / name;
        // The old file is written before any limit applies; its bytes are the baseline that must
        // survive.
        ASSERT_TRUE(SaveMediumFile(FormattedMedium({40, 1, 8}, Density::Double), file).ok());
        const std::vector<std::uint8_t> before = ReadBytes(file);
        MediaFileResult result;
        {
            // 4096 bytes is far below the 1474560 bytes the new disk needs in either kind, so the
            // save must fail partway through writing.
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.active());
            // The result is kept outside the scope, so the limit is lifted before the checks read
            // files.
            result = SaveMediumFile(FormattedMedium(k144, Density::High), file);
        }
        EXPECT_EQ(result.status, MediaFileStatus::kCannotWrite);
        EXPECT_TRUE(Contains(result.message, file.string())) << result.message;
        EXPECT_EQ(ReadBytes(file), before);
    }
    // Both names remain and nothing else does, so the partial writes left no temporary files.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"A.img", "B.dti"}));
}

TEST(MediaFileSave, NoFolderOrAFolderInTheWayCannotBeWritten) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "taken.dti");
    const Medium medium = FormattedMedium(k144, Density::High);
    // The first path has no parent folder; the second is a folder where the file should go. Each
    // must fail with the path in the message.
    for (const auto& file : {dir / "nowhere" / "A.dti", dir / "taken.dti"}) {
        SCOPED_TRACE(file.string());
        const MediaFileResult result = SaveMediumFile(medium, file);
        EXPECT_EQ(result.status, MediaFileStatus::kCannotWrite);
        EXPECT_TRUE(Contains(result.message, file.string())) << result.message;
    }
    // The folder in the way is neither removed nor replaced by the failed save.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.dti"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken.dti"}) << "no temporary file is left behind";
}

TEST(MediaFileSave, AReadOnlyFolderKeepsItsFile) {
    ScratchDir dir;
    const auto folder = dir / "ro";
    std::filesystem::create_directory(folder);
    const auto file = folder / "A.img";
    ASSERT_TRUE(SaveMediumFile(FormattedMedium({40, 2, 9}, Density::Double), file).ok());
    const std::vector<std::uint8_t> before = ReadBytes(file);
    // The file itself stays writable, and only new entries in the folder are denied. The expected
    // kCannotWrite with unchanged bytes shows the save does not overwrite the file in place.
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root may still write into the folder, so access() decides whether the test can show
    // anything.
    if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user (root) writes into read-only folders";

    const MediaFileResult result = SaveMediumFile(FormattedMedium({80, 2, 9}, Density::Double), file);
    EXPECT_EQ(result.status, MediaFileStatus::kCannotWrite);
    EXPECT_EQ(ReadBytes(file), before);
    // Write permission is restored so the listing and ScratchDir's cleanup can work.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"A.img"});
}

}  // namespace
}  // namespace duvo::floppy
