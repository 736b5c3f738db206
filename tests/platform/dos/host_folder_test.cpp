/*
 * Tests DOS's view of a host folder mounted as drive C:. Paths, links, pipes, long names and
 * device names must not reach past the folder or be seen through it. Files and directories made
 * through DOS must show up on the host in upper case, with truncation, timestamps and read-only
 * behaving as DOS expects. Attributes are split between a user extended attribute in text form and
 * the host's write permission. Free space is the host's figure, cut to fit the DOS registers. The
 * fixture starts a fresh machine for each test, and Listing and XattrText read back what DOS and
 * the host hold.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "dos_machine.h"
#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/host_attributes.h"

namespace duvo::dos::test {
namespace {

namespace fs = std::filesystem;

class HostFolderTest : public ::testing::Test {
  protected:
    // Each test gets its own machine from FloppyAndFolderIni with an empty image name, so no state
    // carries over from one test to the next.
    HostFolderTest() : machine(FloppyAndFolderIni("")) {}

    void SetUp() override {
        machine.Start();
        // A fatal assert here ends the test before its body runs with no DOS installed.
        ASSERT_TRUE(machine.dos().installed());
    }

    // Walks FindFirst and FindNext until the first error, so kDosNoMoreFiles and any real failure
    // both end the list. It sorts the names so that results don't depend on the host's directory
    // order. The mask decides whether hidden, system, directory and label entries take part.
    std::vector<std::string> Listing(const std::string& pattern, std::uint8_t mask) {
        std::vector<std::string> names;
        FindData data;
        for (DosError error = machine.dos().FindFirst(pattern, mask, data); error == kDosOk;
             error = machine.dos().FindNext(data)) {
            names.push_back(data.Name());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string XattrText(const fs::path& file) {
        char text[64] = {};
        // A missing attribute, a failure or a value over 64 bytes gives n ≤ 0 and an empty string.
        // A stored trailing zero is kept in the result.
        const ssize_t n = ::getxattr(file.c_str(), kDosAttributeName, text, sizeof text);
        return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string{};
    }

    DosMachine machine;
};

// Whether the host keeps user extended attributes where the test folders are.
bool UserXattrsWork(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    WriteText(probe, "");
    // Sets a throwaway attribute on a scratch file; the file is removed whether or not the
    // attribute took.
    const bool works = ::setxattr(probe.c_str(), "user.duvo-probe", "1", 1, 0) == 0;
    fs::remove(probe);
    return works;
}

TEST_F(HostFolderTest, NothingReachesOutsideTheFolder) {
    const fs::path c = machine.driveC();
    WriteText(machine.home / "secret.txt", "outside");
    WriteText(c / "inside.txt", "inside");
    fs::create_directory(c / "SUB");
    WriteText(c / "SUB" / "deep.txt", "deep");
    // The entries made here are, in turn, an absolute link out, a link to a file outside, a
    // relative link up out of the folder, a link that stays inside, a link to the folder itself, a
    // dangling link, a FIFO, a name with no 8.3 form and a device name.
    fs::create_directory_symlink("/etc", c / "OUTLINK");
    fs::create_symlink(machine.home / "secret.txt", c / "OUTFILE");
    fs::create_symlink("../secret.txt", c / "RELOUT");
    fs::create_directory_symlink("SUB", c / "INLINK");
    fs::create_directory_symlink(".", c / "LOOP");
    fs::create_symlink("nothing", c / "DANGLE");
    ASSERT_EQ(::mkfifo((c / "PIPE").c_str(), 0644), 0);
    WriteText(c / "Long Name.txt", "unseen");
    WriteText(c / "con", "a device name");

    struct Case {
        std::string path;
        DosError error;
    };
    // Problems in a directory part give kDosPathNotFound, while a last name that is hidden from
    // DOS gives kDosFileNotFound.
    const Case cases[] = {
        {"C:\\INSIDE.TXT", kDosOk},                                  // a plain file
        {"c:\\inside.txt", kDosOk},                                  // any case
        {"C:\\INLINK\\DEEP.TXT", kDosOk},                            // a link that stays inside is followed
        {"C:\\..\\SECRET.TXT", kDosPathNotFound},                    // up from the root
        {"C:\\SUB\\..\\..\\SECRET.TXT", kDosPathNotFound},           //
        {(machine.home / "secret.txt").string(), kDosPathNotFound},  // an absolute host path is no DOS path
        {"C:\\OUTFILE", kDosFileNotFound},                           // links that lead out are not there
        {"C:\\RELOUT", kDosFileNotFound},                            //
        {"C:\\OUTLINK\\PASSWD", kDosPathNotFound},                   //
        {"C:\\LOOP\\INSIDE.TXT", kDosPathNotFound},                  // a link to the folder itself
        {"C:\\DANGLE", kDosFileNotFound},                            // a link to nothing
        {"C:\\PIPE", kDosFileNotFound},                              // no pipes (opening one would wait)
        {"C:\\CON", kDosAccessDenied},                               // a device name never reaches the host
        {"C:\\LONG NAME.TXT", kDosPathNotFound},                     // no 8.3 name
    };
    for (const Case& c : cases) {
        DosHandle handle = 0;
        EXPECT_EQ(machine.dos().Open(c.path, fat::OpenAccess::kRead, handle), c.error) << c.path;
        // Only an open that succeeded holds a handle to close.
        if (c.error == kDosOk) machine.dos().Close(handle);
    }

    // Even with the directory, hidden and system bits, the listing shows only the plain file, the
    // subdirectory and the inward link. The outward links, the loop, the dangling link, the pipe,
    // the long name and "con" never appear.
    EXPECT_EQ(Listing("C:\\*.*", kAttributeDirectory | kAttributeHidden | kAttributeSystem),
              (std::vector<std::string>{"INLINK", "INSIDE.TXT", "SUB"}));
    EXPECT_EQ(machine.dos().ChangeDirectory("C:\\.."), kDosPathNotFound);
    EXPECT_EQ(machine.dos().ChangeDirectory("C:\\OUTLINK"), kDosPathNotFound);
    DosHandle handle = 0;
    // Creating a file through the outward link or up from the root must fail; the check that
    // NEW.TXT never lands in home follows below.
    EXPECT_NE(machine.dos().Create("C:\\OUTLINK\\NEW.TXT", 0, handle), kDosOk);
    EXPECT_NE(machine.dos().Create("C:\\..\\NEW.TXT", 0, handle), kDosOk);
    // A device name can't become a directory either, and nothing named NUL appears on the host.
    EXPECT_EQ(machine.dos().MakeDirectory("C:\\NUL"), kDosAccessDenied);
    EXPECT_EQ(machine.dos().Delete("C:\\OUTFILE"), kDosFileNotFound);
    // Deleting through the outward link must leave its target alone.
    EXPECT_TRUE(fs::exists(machine.home / "secret.txt"));
    EXPECT_FALSE(fs::exists(machine.home / "NEW.TXT"));
    EXPECT_FALSE(fs::exists(machine.home / "drive_c" / "NUL"));
}

TEST_F(HostFolderTest, FilesAndDirectories) {
    Dos& dos = machine.dos();
    // The lower-case name is created upper case on the host.
    ASSERT_EQ(dos.MakeDirectory("C:\\work"), kDosOk);
    EXPECT_TRUE(fs::is_directory(machine.driveC() / "WORK"));
    EXPECT_EQ(dos.MakeDirectory("C:\\WORK"), kDosAccessDenied);
    // "C:WORK" is relative to C:'s current directory. Drive 2 is C: here (0 is A:), and the answer
    // comes back without a leading backslash.
    ASSERT_EQ(dos.ChangeDirectory("C:WORK"), kDosOk);
    std::string text;
    ASSERT_EQ(dos.GetCurrentDirectory(2, text), kDosOk);
    EXPECT_EQ(text, "WORK");

    // Relative to C:'s current directory; new names in upper case.
    ASSERT_EQ(machine.WriteFile("C:notes.txt", "0123456789"), kDosOk);
    EXPECT_EQ(ReadText(machine.driveC() / "WORK" / "NOTES.TXT"), "0123456789");

    DosHandle handle = 0;
    ASSERT_EQ(dos.Open("C:\\WORK\\NOTES.TXT", fat::OpenAccess::kReadWrite, handle), kDosOk);
    std::uint32_t position = 0;
    // The file is 10 bytes, so 3 back from the end is 7.
    ASSERT_EQ(dos.Seek(handle, -3, SeekOrigin::kEnd, position), kDosOk);
    EXPECT_EQ(position, 7u);
    std::uint32_t done = 0;
    const std::string tail = "XYZW";
    // Four bytes at 7 make the file "0123456XYZW", 11 bytes long.
    ASSERT_EQ(dos.Write(handle, {reinterpret_cast<const std::uint8_t*>(tail.data()), tail.size()}, done),
              kDosOk);
    EXPECT_EQ(done, 4u);
    ASSERT_EQ(dos.Seek(handle, 5, SeekOrigin::kStart, position), kDosOk);
    // After the seek to 5, this cuts the 11 bytes down to "01234".
    ASSERT_EQ(dos.Write(handle, {}, done), kDosOk);  // writing nothing cuts the file here
    const DosTimestamp stamp = PackDosTimestamp(1996, 8, 24, 13, 45, 30);
    // The timestamp is set before Close, and FindFirst later still sees it, so Close does not
    // overwrite it.
    ASSERT_EQ(dos.SetTimestamp(handle, stamp), kDosOk);
    ASSERT_EQ(dos.Close(handle), kDosOk);
    EXPECT_EQ(ReadText(machine.driveC() / "WORK" / "NOTES.TXT"), "01234");
    // The handle was freed by the first Close, so a second Close is refused.
    EXPECT_EQ(dos.Close(handle), kDosInvalidHandle);

    FindData data;
    ASSERT_EQ(dos.FindFirst("C:\\WORK\\*.TXT", 0, data), kDosOk);
    EXPECT_EQ(data.Name(), "NOTES.TXT");
    EXPECT_EQ(data.found.size, 5u);
    EXPECT_EQ(data.found.written, stamp);
    EXPECT_EQ(dos.FindNext(data), kDosNoMoreFiles);
    // A subdirectory lists "." and ".." when the directory bit is in the mask.
    EXPECT_EQ(Listing("C:\\WORK\\*.*", kAttributeDirectory),
              (std::vector<std::string>{".", "..", "NOTES.TXT"}));
    // A folder drive has no volume label, and the Create further down can't add one.
    EXPECT_EQ(Listing("C:\\*.*", kAttributeVolumeLabel), std::vector<std::string>{});  // no label

    // C: is still in WORK, so WORK can't be removed. Once C: is back at the root, the removal
    // fails again because NOTES.TXT is still there.
    EXPECT_EQ(dos.RemoveDirectory("C:\\WORK"), kDosRemoveCurrentDirectory);
    ASSERT_EQ(dos.ChangeDirectory("C:\\"), kDosOk);
    EXPECT_EQ(dos.RemoveDirectory("C:\\WORK"), kDosAccessDenied);  // not empty
    // Read-only blocks both deleting and opening for write until the attribute is cleared.
    ASSERT_EQ(dos.SetAttributes("C:\\WORK\\NOTES.TXT", kAttributeReadOnly), kDosOk);
    EXPECT_EQ(dos.Delete("C:\\WORK\\NOTES.TXT"), kDosAccessDenied);
    EXPECT_EQ(dos.Open("C:\\WORK\\NOTES.TXT", fat::OpenAccess::kWrite, handle), kDosAccessDenied);
    ASSERT_EQ(dos.SetAttributes("C:\\WORK\\NOTES.TXT", 0), kDosOk);
    EXPECT_EQ(dos.Delete("C:\\WORK\\NOTES.TXT"), kDosOk);
    EXPECT_EQ(dos.Delete("C:\\WORK\\NOTES.TXT"), kDosFileNotFound);
    EXPECT_EQ(dos.RemoveDirectory("C:\\WORK"), kDosOk);
    EXPECT_FALSE(fs::exists(machine.driveC() / "WORK"));
    EXPECT_EQ(dos.Create("C:\\LABEL", kAttributeVolumeLabel, handle), kDosAccessDenied);
}

TEST_F(HostFolderTest, AttributesLiveInDosAttribAndThePermissions) {
    const fs::path c = machine.driveC();
    if (!UserXattrsWork(c)) GTEST_SKIP() << "the host file system under " << c << " refuses user xattrs";
    Dos& dos = machine.dos();

    ASSERT_EQ(machine.WriteFile("C:\\SYS.BIN", "x", kAttributeHidden | kAttributeSystem), kDosOk);
    // 0x26 is hidden 0x02, system 0x04 and archive 0x20, with no zero padding.
    EXPECT_EQ(XattrText(c / "SYS.BIN"), "0x26");  // archive too: DOS marks what it makes
    std::uint8_t attributes = 0;
    ASSERT_EQ(dos.GetAttributes("C:\\SYS.BIN", attributes), kDosOk);
    EXPECT_EQ(attributes, kAttributeHidden | kAttributeSystem | kAttributeArchive);
    // With a mask of 0, hidden and system files stay out of the listing.
    EXPECT_EQ(Listing("C:\\*.*", 0), std::vector<std::string>{});  // hidden and system need their bits
    EXPECT_EQ(Listing("C:\\*.*", kAttributeHidden | kAttributeSystem), std::vector<std::string>{"SYS.BIN"});

    // Adding read-only (0x27) updates the text and also takes away every write permission on the
    // host.
    ASSERT_EQ(dos.SetAttributes("C:\\SYS.BIN", 0x27), kDosOk);
    EXPECT_EQ(XattrText(c / "SYS.BIN"), "0x27");
    EXPECT_EQ(fs::status(c / "SYS.BIN").permissions() & fs::perms::all &
                  (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none);
    // Dropping read-only gives the owner write permission back.
    ASSERT_EQ(dos.SetAttributes("C:\\SYS.BIN", kAttributeArchive), kDosOk);
    EXPECT_EQ(XattrText(c / "SYS.BIN"), "0x20");
    EXPECT_NE(fs::status(c / "SYS.BIN").permissions() & fs::perms::owner_write, fs::perms::none);

    // What others wrote: Samba's text with its zero, and a file the host made read-only.
    WriteText(c / "SAMBA.TXT", "");
    // Samba's form is five bytes including its zero. The host permissions then add read-only, so
    // 0x22 reads back as hidden, archive and read-only.
    ASSERT_EQ(::setxattr((c / "SAMBA.TXT").c_str(), kDosAttributeName, "0x22", 5, 0), 0);
    fs::permissions(c / "SAMBA.TXT", fs::perms::owner_read);
    ASSERT_EQ(dos.GetAttributes("C:\\SAMBA.TXT", attributes), kDosOk);
    EXPECT_EQ(attributes, kAttributeHidden | kAttributeArchive | kAttributeReadOnly);

    fs::create_directory(c / "DIR");
    ASSERT_EQ(dos.SetAttributes("C:\\DIR", kAttributeHidden), kDosOk);
    // A directory's text includes the directory bit: hidden 0x02 and directory 0x10 give 0x12.
    EXPECT_EQ(XattrText(c / "DIR"), "0x12");
    ASSERT_EQ(dos.GetAttributes("C:\\DIR", attributes), kDosOk);
    EXPECT_EQ(attributes, kAttributeHidden | kAttributeDirectory);
}

// The text form is "0x" followed by unpadded lower-case hex. The parser accepts a trailing zero,
// an upper-case X and mixed-case digits. It rejects the binary form, a bare prefix and digits with
// no prefix.
TEST(HostAttributeTextTest, ReadsOnlyTheTextForm) {
    EXPECT_EQ(DosAttributeText(0x27), "0x27");
    EXPECT_EQ(DosAttributeText(0x01), "0x1");
    EXPECT_EQ(ParseDosAttributeText("0x27"), 0x27);
    EXPECT_EQ(ParseDosAttributeText(std::string_view("0x20\0", 5)), 0x20);
    EXPECT_EQ(ParseDosAttributeText("0X2a"), 0x2A);
    EXPECT_EQ(ParseDosAttributeText(std::string_view("\x03\x00\x00\x00", 4)), std::nullopt);  // binary form
    EXPECT_EQ(ParseDosAttributeText("0x"), std::nullopt);
    EXPECT_EQ(ParseDosAttributeText("27"), std::nullopt);
}

TEST_F(HostFolderTest, FreeSpaceFromTheHostFittedToTheRegisters) {
    struct statvfs host {};
    ASSERT_EQ(::statvfs(machine.driveC().c_str(), &host), 0);
    // The bytes an unprivileged user may still write: available blocks × fragment size.
    const std::uint64_t hostFree = std::uint64_t{host.f_bavail} * host.f_frsize;

    fat::FreeSpace space;
    ASSERT_EQ(machine.dos().GetFreeSpace(2, space), kDosOk);
    // The classic call must fit 16-bit registers: sectors are 512 bytes, sectors per cluster stay
    // at or below 64, and cluster counts stay at or below 0xFFFF. So it may show less than the
    // host has, but never more.
    EXPECT_EQ(space.bytesPerSector, 512u);
    EXPECT_LE(space.sectorsPerCluster, 64u);
    EXPECT_LE(space.totalClusters, 0xFFFFu);
    EXPECT_LE(space.freeClusters, space.totalClusters);
    const std::uint64_t shown = std::uint64_t{space.freeClusters} * space.sectorsPerCluster * 512;
    EXPECT_LE(shown, hostFree);

    ExtendedFreeSpace wide;
    ASSERT_EQ(machine.dos().GetExtendedFreeSpace(2, wide), kDosOk);
    // The extended call's sector count has to agree with its cluster count.
    EXPECT_EQ(wide.availableSectors, wide.availableClusters * wide.sectorsPerCluster);
    const std::uint64_t wideFree = std::uint64_t{wide.availableClusters} * wide.sectorsPerCluster * 512;
    EXPECT_LE(wideFree, hostFree);
    // Up to what 32-bit sector counts say, the host's own figure (the test's files may come and go).
    const std::uint64_t limit = std::min<std::uint64_t>(hostFree, 0xFFFFFFFFull * 512);
    EXPECT_GE(wideFree + 64 * 1024 * 1024, limit);
    // Drive 5, F:, is not configured.
    EXPECT_EQ(machine.dos().GetFreeSpace(5, space), kDosInvalidDrive);
}

}  // namespace
}  // namespace duvo::dos::test
