/*
 * Tests the volume lock that DOS takes on floppy A: through its generic IOCTL. VolumeLock issues
 * the lock (0x4B) or unlock (0x6B) request through the DOS interrupt. OtherProcessSees forks a
 * second DOS over the same home directory and reports which ways into A: it was turned away from.
 * The lock is held while a lock file exists beside the image. The tests cover nested lock levels,
 * a lock started by a write and lasting until the disks are saved, and a lock already taken by
 * another MediumLock.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos_machine.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/dos/api/dos_function.h"
#include "platform/floppy/medium_lock.h"

namespace duvo::dos::test {
namespace {

bios::Registers VolumeLock(DosMachine& machine, std::uint8_t minor, std::uint8_t unit,
                           std::uint16_t permissions) {
    // AX 440Dh with CH 08h, where CL picks lock or unlock, BL is the unit (0 for A:), BH is level
    // 0 and DX holds the permissions. A set carry means failure, with the DOS error in AX.
    bios::Registers in;
    in.ax = 0x440D;
    in.setCh(0x08);
    in.setCl(minor);
    in.bx = unit;  // BH, the lock level, 0
    in.dx = permissions;
    return machine.Int(kVectorDos, in);
}

// What another process sees of drive A: while it runs: a bit for each way in that failed cleanly.
constexpr int kFilesRefused = 1;
// Bits of the child's exit status; all three set means that the file, BIOS and absolute-sector
// paths were each refused.
constexpr int kDisketteNotReady = 2;
constexpr int kAbsoluteReadRefused = 4;

// The child builds its own drive map, a BIOS with only floppy unit 0 and a DOS, all from the same
// home. It then tries the three accesses and leaves through _exit, which skips the test
// framework's exit handlers. The parent returns the bits, or -1 if the child did not exit
// normally.
int OtherProcessSees(const std::filesystem::path& home) {
    const pid_t child = ::fork();
    if (child == 0) {
        auto loaded = std::make_unique<drives::LoadedDriveMap>(drives::DriveMap::Load(home));
        bios::DisketteServices::Drives units{loaded->map.FloppyAtUnit(0), nullptr, nullptr, nullptr};
        bios::Bios bios(units);
        Dos dos(bios, loaded->map);
        dos.Install();
        int seen = 0;
        DosHandle handle = 0;
        if (dos.Open("A:\\OLD.TXT", fat::OpenAccess::kRead, handle) == kDosAccessDenied)
            seen |= kFilesRefused;
        bios::Registers request;
        // One sector, sector 1, with cylinder, head and unit all 0, read into 8000:0000.
        request.setAh(bios::kFunctionRead);
        request.setAl(1);
        request.setCl(1);
        request.es = 0x8000;
        bios.Interrupt(bios::kVectorDiskette, request);
        // Only a refusal reported as a timeout counts as not ready.
        if (request.carry() && request.ah() == bios::kStatusTimeout) seen |= kDisketteNotReady;
        if (dos.AbsoluteRead(0, 0, 1, {0x8000, 0}) == kDosNotReady) seen |= kAbsoluteReadRefused;
        ::_exit(seen);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VolumeLockTest, LockedVolumeKeepsEveryoneElseOut) {
    DosMachine machine(FloppyAndFolderIni("a.img"));
    const std::filesystem::path image = machine.home / "a.img";
    ASSERT_TRUE(MakeImage(image, "", 1440));
    WriteText(machine.home / "old.txt", "old");
    ASSERT_TRUE(McopyIn(image, machine.home / "old.txt", "::OLD.TXT"));
    machine.Start();
    Dos& dos = machine.dos();
    std::string text;
    ASSERT_EQ(machine.ReadFile("A:\\OLD.TXT", text), kDosOk);
    // Before any lock, the other process gets in everywhere.
    EXPECT_EQ(OtherProcessSees(machine.home.path()), 0);

    // As the engine locks: level 0 with permissions 0, then with 6.
    ASSERT_FALSE(VolumeLock(machine, 0x4B, 0, 0).carry());
    // Each lock call adds a level, so unlocking needs two calls below.
    ASSERT_FALSE(VolumeLock(machine, 0x4B, 0, 6).carry());
    EXPECT_TRUE(dos.IsLocked(0));
    EXPECT_TRUE(std::filesystem::exists(floppy::MediumLock::LockFileFor(image)));
    // While locked, even the owner's file calls and free-space query on A: are refused.
    EXPECT_EQ(machine.ReadFile("A:\\OLD.TXT", text), kDosAccessDenied);
    EXPECT_EQ(machine.WriteFile("A:\\NEW.TXT", "x"), kDosAccessDenied);
    fat::FreeSpace space;
    EXPECT_EQ(dos.GetFreeSpace(0, space), kDosAccessDenied);
    EXPECT_EQ(OtherProcessSees(machine.home.path()),
              kFilesRefused | kDisketteNotReady | kAbsoluteReadRefused);

    // The lock's owner works on the disk raw, and the cache forgot what it held: the read goes out.
    const DisketteRequestLog& log = machine.LogDiskette();
    EXPECT_EQ(dos.AbsoluteRead(0, 0, 1, DosMachine::kBuffer), kDosOk);
    // Exactly one diskette request means the cached sector was not used.
    EXPECT_EQ(log.requests.size(), 1u);

    ASSERT_FALSE(VolumeLock(machine, 0x6B, 0, 0).carry());
    // After one unlock, one level is still held and files stay refused.
    EXPECT_EQ(machine.ReadFile("A:\\OLD.TXT", text), kDosAccessDenied);  // one level still held
    ASSERT_FALSE(VolumeLock(machine, 0x6B, 0, 0).carry());
    EXPECT_FALSE(dos.IsLocked(0));
    EXPECT_FALSE(std::filesystem::exists(floppy::MediumLock::LockFileFor(image)));
    EXPECT_EQ(machine.ReadFile("A:\\OLD.TXT", text), kDosOk);
    EXPECT_EQ(OtherProcessSees(machine.home.path()), 0);

    const bios::Registers extra = VolumeLock(machine, 0x6B, 0, 0);
    // An unlock with no lock held fails.
    EXPECT_TRUE(extra.carry());
    const bios::Registers noDrive = VolumeLock(machine, 0x4B, 3, 0);
    EXPECT_TRUE(noDrive.carry());
    // Unit 3, D:, has no drive, so the lock fails with kDosInvalidDrive in AX.
    EXPECT_EQ(noDrive.ax, kDosInvalidDrive);
}

// A disk changed by an operation is in the middle of it until it is saved: another copy of the
// program keeps off it until then, and then sees the whole change.
TEST(VolumeLockTest, AChangedDiskKeepsEveryoneElseOutUntilItIsSaved) {
    DosMachine machine(FloppyAndFolderIni("a.img"));
    const std::filesystem::path image = machine.home / "a.img";
    ASSERT_TRUE(MakeImage(image, "", 1440));
    WriteText(machine.home / "old.txt", "old");
    ASSERT_TRUE(McopyIn(image, machine.home / "old.txt", "::OLD.TXT"));
    machine.Start();

    ASSERT_FALSE(VolumeLock(machine, 0x4B, 0, 0).carry());
    ASSERT_FALSE(VolumeLock(machine, 0x6B, 0, 0).carry());
    // A lock and unlock with no change in between leaves no lock file.
    EXPECT_FALSE(std::filesystem::exists(floppy::MediumLock::LockFileFor(image))) << "nothing changed";

    ASSERT_EQ(machine.WriteFile("A:\\NEW.TXT", "new"), kDosOk);
    // The write alone creates the lock file, without any IOCTL lock.
    EXPECT_TRUE(std::filesystem::exists(floppy::MediumLock::LockFileFor(image)));
    EXPECT_EQ(OtherProcessSees(machine.home.path()),
              kFilesRefused | kDisketteNotReady | kAbsoluteReadRefused);
    std::string text;
    EXPECT_EQ(machine.ReadFile("A:\\NEW.TXT", text), kDosOk) << "the lock's owner goes on";

    // Saving writes the disk out and removes the lock file, after which mtools sees the new file.
    machine.SaveDisks();
    EXPECT_FALSE(std::filesystem::exists(floppy::MediumLock::LockFileFor(image)));
    EXPECT_EQ(OtherProcessSees(machine.home.path()), 0);
    EXPECT_EQ(McopyOut(image, "::NEW.TXT"), "new");
}

TEST(VolumeLockTest, ALockHeldElsewhereIsRefused) {
    DosMachine machine(FloppyAndFolderIni("a.img"));
    ASSERT_TRUE(MakeImage(machine.home / "a.img", "", 1440));
    machine.Start();
    floppy::MediumLock other;
    // Another MediumLock on the same image is taken first, so the IOCTL lock fails with access
    // denied and DOS stays unlocked until that lock is released.
    ASSERT_EQ(other.Acquire(machine.home / "a.img"), floppy::MediumLock::Result::kLocked);
    const bios::Registers out = VolumeLock(machine, 0x4B, 0, 0);
    EXPECT_TRUE(out.carry());
    EXPECT_EQ(out.ax, kDosAccessDenied);
    EXPECT_FALSE(machine.dos().IsLocked(0));
    other.Release();
    EXPECT_FALSE(VolumeLock(machine, 0x4B, 0, 0).carry());
}

}  // namespace
}  // namespace duvo::dos::test
