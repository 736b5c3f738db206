/*
 * Drives interrupt 21h, 2Fh and 25h through a started machine whose A: holds a fresh mkfs.fat
 * image with one directory SUB, and checks the registers and memory blocks that come back. Each
 * fixture test gets a new machine: the constructor writes the drive map, and SetUp builds the
 * image before Start loads it. Standalone tests build their own machines for drive kinds, an older
 * DOS version and a damaged boot sector. The wild-register test checks that bad pointers, drives
 * and lengths return with carry where an error can be given, leave the vector table untouched and
 * leave DOS usable.
 */
#include <gtest/gtest.h>

#include "dos_machine.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/dos/api/dos_function.h"

namespace duvo::dos::test {
namespace {

constexpr std::uint16_t kMkfsClusters = 2847;  // mkfs.fat's 1.44 meg volume: 2880 - 33 sectors, one a cluster

class DosInterruptsTest : public ::testing::Test {
  protected:
    // The machine is only configured here; it cannot start until SetUp has made a.img, because
    // Start loads the disks named in the map.
    DosInterruptsTest() : machine(FloppyAndFolderIni("a.img")) {}

    void SetUp() override {
        // The serial 1A2B3C4D given to mkfs.fat is what the media-id test reads back.
        ASSERT_TRUE(MakeImage(machine.home / "a.img", "-i 1A2B3C4D", 1440));
        // The SUB directory takes one cluster, which the free-space checks subtract, and is the
        // target of the change-directory test.
        ASSERT_EQ(
            RunTool("MTOOLS_SKIP_CHECK=1 mmd -i '" + (machine.home / "a.img").string() + "' ::SUB").exitCode,
            0);
        machine.Start();
    }

    // Only AX is set here; every other register comes from the caller's copy, zero by default.
    bios::Registers Dos21(std::uint16_t ax, bios::Registers registers = {}) {
        registers.ax = ax;
        return machine.Int(kVectorDos, registers);
    }

    DosMachine machine;
};

TEST_F(DosInterruptsTest, VersionVectorsAndSpace) {
    bios::Registers out = Dos21(0x3000);
    // The version in AL is the 7 that FloppyAndFolderIni writes by default.
    EXPECT_EQ(out.al(), 7);
    EXPECT_EQ(out.ah(), 0);

    bios::Registers in;
    in.ds = 0x1234;
    in.dx = 0x5678;
    // AL 60h picks the vector: the set call stores DS:DX, and the get call must return the same
    // pair in ES:BX.
    Dos21(0x2560, in);
    out = Dos21(0x3560);
    EXPECT_EQ(out.es, 0x1234);
    EXPECT_EQ(out.bx, 0x5678);

    in = {};
    in.dx = 1;  // A:
    out = Dos21(0x3600, in);
    // AX is sectors per cluster, one on this volume, matching the 7303h block below.
    EXPECT_EQ(out.ax, 1);
    EXPECT_EQ(out.bx, kMkfsClusters - 1);  // the directory SUB takes one
    EXPECT_EQ(out.cx, 512);
    EXPECT_EQ(out.dx, kMkfsClusters);
    // Drive numbers here start at 1 for A:, so 4 is D:, which the map does not define, and AX
    // FFFFh is the refusal.
    in.dx = 4;  // D: is no drive
    EXPECT_EQ(Dos21(0x3600, in).ax, 0xFFFF);

    in.dx = 1;
    out = Dos21(0x1C00, in);
    EXPECT_EQ(out.al(), 1);
    EXPECT_EQ(out.cx, 512);
    EXPECT_EQ(out.dx, kMkfsClusters);
    // DS:BX points at the media byte in DOS memory, read here through the BIOS memory object.
    EXPECT_EQ(machine.bios().memory().ReadByte(bios::FarPointer{out.ds, out.bx}), 0xF0);
    in.dx = 4;
    EXPECT_EQ(Dos21(0x1C00, in).al(), 0xFF);

    in.dx = 1;
    out = Dos21(0x3200, in);
    EXPECT_EQ(out.al(), 0);
    const std::uint32_t block = bios::FarPointer{out.ds, out.bx}.Linear();
    EXPECT_EQ(machine.bios().memory().ReadByte(block), 0);                         // drive A:
    EXPECT_EQ(machine.bios().memory().ReadWord(block + 2), 512);                   // bytes per sector
    // Cluster numbers start at 2, so 2847 clusters run from 2 to 2848, one more than the count.
    EXPECT_EQ(machine.bios().memory().ReadWord(block + 0x0D), kMkfsClusters + 1);  // highest cluster
    EXPECT_EQ(machine.bios().memory().ReadByte(block + 0x17), 0xF0);               // media byte
    in.dx = 4;
    EXPECT_EQ(Dos21(0x3200, in).al(), 0xFF);

    in = {};
    // The result goes at kBuffer+100h, clear of the root string that PutString places at kBuffer+0
    // ("A:\" plus its zero, four bytes).
    in.es = DosMachine::kBuffer.segment;
    in.di = 0x100;
    in.cx = 44;
    const bios::FarPointer root = machine.PutString("A:\\");
    in.ds = root.segment;
    in.dx = root.offset;
    out = Dos21(0x7303, in);
    ASSERT_FALSE(out.carry());
    const std::uint32_t result = bios::FarPointer{in.es, in.di}.Linear();
    bios::RealModeMemory& memory = machine.bios().memory();
    EXPECT_EQ(memory.ReadWord(result), 44);
    EXPECT_EQ(memory.ReadDword(result + 4), 1u);                   // sectors per cluster
    EXPECT_EQ(memory.ReadDword(result + 8), 512u);                 // bytes per sector
    EXPECT_EQ(memory.ReadDword(result + 12), kMkfsClusters - 1u);  // available clusters
    EXPECT_EQ(memory.ReadDword(result + 16), kMkfsClusters);       // total clusters
    // CX is the caller's buffer length; 43 is one byte short of the 44 the block needs, so the
    // call must fail.
    in.cx = 43;
    out = Dos21(0x7303, in);
    EXPECT_TRUE(out.carry());
}

TEST_F(DosInterruptsTest, DirectoriesMediaIdAndReset) {
    bios::Registers in;
    bios::FarPointer path = machine.PutString("A:\\SUB");
    in.ds = path.segment;
    in.dx = path.offset;
    bios::Registers out = Dos21(0x3B00, in);
    EXPECT_FALSE(out.carry());
    std::string current;
    machine.dos().GetCurrentDirectory(0, current);
    EXPECT_EQ(current, "SUB");
    // PutString writes at the same kBuffer offset 0, so in still points at the new path without
    // being reloaded.
    path = machine.PutString("A:\\NONE");
    out = Dos21(0x3B00, in);
    EXPECT_TRUE(out.carry());
    EXPECT_EQ(out.ax, kDosPathNotFound);

    in = {};
    in.bx = 1;  // A:
    in.ds = DosMachine::kBuffer.segment;
    // The media-id block goes at kBuffer+200h; its 25 bytes hold the serial at 2, the 11-byte
    // label at 6 and the 8-byte type at 17.
    in.dx = 0x200;
    out = Dos21(0x6900, in);
    ASSERT_FALSE(out.carry());
    const std::vector<std::uint8_t> id = machine.Bytes({in.ds, in.dx}, 25);
    EXPECT_EQ(machine.bios().memory().ReadDword(bios::FarPointer{in.ds, in.dx}.Linear() + 2), 0x1A2B3C4Du);
    EXPECT_EQ(std::string(id.begin() + 6, id.begin() + 17), "NO NAME    ");
    EXPECT_EQ(std::string(id.begin() + 17, id.end()), "FAT12   ");

    // The serial and the label and type text are changed in place in the same block, then written
    // back with 6901h.
    machine.bios().memory().WriteDword(bios::FarPointer{in.ds, in.dx}.Linear() + 2, 0xCAFEF00D);
    machine.PutString("NEWLABEL   FAT12   ", 0x206);
    out = Dos21(0x6901, in);
    ASSERT_FALSE(out.carry());
    // The change stays in the emulated disk until SaveDisks writes the image file that minfo
    // reads.
    machine.SaveDisks();
    const ToolRun info =
        RunTool("MTOOLS_SKIP_CHECK=1 minfo -i '" + (machine.home / "a.img").string() + "' ::");
    EXPECT_NE(info.output.find("CAFEF00D"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("NEWLABEL"), std::string::npos) << info.output;

    in = {};
    in.cx = 1;
    in.dx = 1;
    EXPECT_FALSE(Dos21(0x710D, in).carry());
    // DX 9 names a drive the map lacks, so the reset must set carry.
    in.dx = 9;
    EXPECT_TRUE(Dos21(0x710D, in).carry());

    out = Dos21(0xFE00);
    EXPECT_TRUE(out.carry());
    EXPECT_EQ(out.ax, kDosInvalidFunction);
}

TEST_F(DosInterruptsTest, CriticalSectionsAreAccepted) {
    // These two multiplex calls must return with AX and BX untouched and no failure.
    for (std::uint16_t ax : {0x1681, 0x1682}) {
        bios::Registers in;
        in.ax = ax;
        in.bx = 0x1234;
        const bios::Registers out = machine.Int(kVectorMultiplex, in);
        EXPECT_EQ(out.ax, ax);
        EXPECT_EQ(out.bx, 0x1234);
    }
}

// Function 440Dh minor 60h with the default parameters of each drive kind.
TEST(DeviceParametersTest, DefaultParametersOfEachDriveKind) {
    DosMachine machine(
        "[A:]\nType=floppy\nKind=360\n[B:]\nType=floppy\nKind=1200\n[C:]\nType=fixed\nFolder=drive_c\n"
        "[D:]\nType=floppy\nKind=720\n[E:]\nType=floppy\nKind=1440\n");
    machine.Start();
    // An empty disk name gives a 2.88 meg A: with no disk, which still reports the drive's own
    // defaults.
    DosMachine big(FloppyAndFolderIni(""));
    big.Start();
    struct Case {
        DosMachine* machine;
        std::uint8_t drive;  // 1 = A:
        std::uint8_t deviceType;
        std::uint16_t sectorsPerTrack;
    };
    const Case cases[] = {
        {&machine, 1, 0, 9},   // 360 k drive
        {&machine, 2, 1, 15},  // 1.2 meg drive
        {&machine, 4, 2, 9},   // 720 k drive
        {&machine, 5, 7, 18},  // 1.44 meg drive
        {&big, 1, 7, 36},      // 2.88 meg drive
        {&machine, 3, 5, 63},  // a fixed disk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drive " + std::to_string(c.drive));
        bios::Registers in;
        in.ax = 0x440D;
        // CX 0860h asks for device parameters in the disk category, the pair the error cases below
        // vary.
        in.cx = 0x0860;
        in.bx = c.drive;
        in.ds = DosMachine::kBuffer.segment;
        in.dx = 0x0300;
        c.machine->bios().memory().WriteByte(bios::FarPointer{in.ds, in.dx}, 0);  // the drive's defaults
        const bios::Registers out = c.machine->Int(kVectorDos, in);
        ASSERT_FALSE(out.carry());
        const std::uint32_t block = bios::FarPointer{in.ds, in.dx}.Linear();
        EXPECT_EQ(c.machine->bios().memory().ReadByte(block + 1), c.deviceType);
        EXPECT_EQ(c.machine->bios().memory().ReadWord(block + 20), c.sectorsPerTrack);
    }
    bios::Registers in;
    in.ax = 0x440D;
    in.cx = 0x0960;  // not the disk category
    in.bx = 1;
    EXPECT_TRUE(machine.Int(kVectorDos, in).carry());
    in.cx = 0x0860;
    // F: is past the five drives this map defines.
    in.bx = 6;  // F: is no drive
    const bios::Registers out = machine.Int(kVectorDos, in);
    EXPECT_TRUE(out.carry());
    EXPECT_EQ(out.ax, kDosInvalidDrive);
}

TEST(DosVersionTest, OlderVersionsLackTheDos7Functions) {
    // With DosVersion 6 the same calls must fail as unknown functions rather than run.
    DosMachine machine(FloppyAndFolderIni("", 6));
    machine.Start();
    bios::Registers in;
    in.ax = 0x3000;
    EXPECT_EQ(machine.Int(kVectorDos, in).al(), 6);
    for (std::uint16_t ax : {0x710D, 0x7303, 0x440D}) {
        in = {};
        in.ax = ax;
        // CX 084Bh only matters for 440Dh; DX 1 gives the other two a drive.
        in.cx = 0x084B;  // lock, for 440Dh
        in.dx = 1;
        const bios::Registers out = machine.Int(kVectorDos, in);
        EXPECT_TRUE(out.carry()) << std::hex << ax;
        EXPECT_EQ(out.ax, kDosInvalidFunction) << std::hex << ax;
    }
}

}  // namespace
}  // namespace duvo::dos::test

namespace duvo::dos::test {
namespace {

// Registers no caller should pass: each call returns, with an error where one can be said.
TEST_F(DosInterruptsTest, WildRegistersEndInErrorsNotCrashes) {
    // The loop below fills from linear 10FEF0h to the end of memory with 'A' and no terminating
    // zero: FFFF:FF00 is FFFF0h + FF00h = 10FEF0h, the DS:DX of the first two cases.
    bios::RealModeMemory& memory = machine.bios().memory();
    // A string without its end, up to the last byte of memory.
    for (std::uint32_t at = 0x10FEF0; at < bios::RealModeMemory::kSize; ++at) memory.WriteByte(at, 'A');
    // The first 400h bytes are the interrupt vector table; a snapshot now shows whether any wild
    // call wrote over it.
    const std::vector<std::uint8_t> vectors = machine.Bytes({0, 0}, 0x400);
    struct Case {
        std::uint8_t vector;
        std::uint16_t ax, bx, cx, dx, ds, es, di;
        bool carry;  // expected
    };
    const Case cases[] = {
        {kVectorDos, 0x3B00, 0, 0, 0xFF00, 0xFFFF, 0, 0, true},                // change directory to no end
        {kVectorDos, 0x7303, 0, 44, 0xFF00, 0xFFFF, 0xFFFF, 0xFFF0, true},     // the same as a root
        {kVectorDos, 0x440D, 1, 0x0860, 0xFFF0, 0xFFFF, 0, 0, false},          // block at the end of memory
        {kVectorDos, 0x6900, 1, 0, 0xFFF0, 0xFFFF, 0, 0, false},               //
        {kVectorDos, 0x440D, 0xFF, 0x084B, 0, 0, 0, 0, true},                  // lock of no unit
        {kVectorDos, 0x3200, 0, 0, 0x00FF, 0, 0, 0, false},                    // DL FFh: AL FFh, no carry
        {kVectorAbsoluteRead, 0x0000, 0xFFF0, 0x7FFF, 0, 0xFFFF, 0, 0, true},  // past the end of memory
        {kVectorAbsoluteRead, 0x0000, 0x0000, 0x0080, 2870, 0x2000, 0, 0, true},  // past the disk's end
        {kVectorAbsoluteRead, 0x0000, 0xFF00, 0xFFFF, 0, 0xFFFF, 0, 0, true},     // a packet of garbage
        {kVectorAbsoluteRead, 0x00FF, 0, 1, 0, 0, 0, 0, true},                    // no drive FFh
    };
    for (const Case& c : cases) {
        bios::Registers in;
        in.ax = c.ax;
        in.bx = c.bx;
        in.cx = c.cx;
        in.dx = c.dx;
        in.ds = c.ds;
        in.es = c.es;
        in.di = c.di;
        // Each case starts from zeroed registers apart from the seven set above, so SI, BP and the
        // flags never vary.
        const bios::Registers out = machine.Int(c.vector, in);
        EXPECT_EQ(out.carry(), c.carry) << std::hex << int(c.vector) << " " << c.ax;
    }
    // Nothing landed on the interrupt vectors, and DOS still works.
    EXPECT_EQ(machine.Bytes({0, 0}, 0x400), vectors);
    // A working current-directory and free-space query afterwards shows the calls did not leave
    // DOS broken.
    std::string text;
    EXPECT_EQ(machine.dos().GetCurrentDirectory(0, text), kDosOk);
    fat::FreeSpace space;
    EXPECT_EQ(machine.dos().GetFreeSpace(0, space), kDosOk);
}

// A boot sector whose fields say nothing sensible: DOS says unknown media, for files and raw reads.
TEST(BrokenBootSectorTest, ZeroFieldsGiveUnknownMedia) {
    DosMachine machine(FloppyAndFolderIni("a.img"));
    const std::filesystem::path image = machine.home / "a.img";
    ASSERT_TRUE(MakeImage(image, "", 1440));
    std::string bytes = ReadText(image);
    // Zero sectors per track gives no usable layout for anything past sector 0.
    bytes[24] = 0;  // sectors per track
    bytes[25] = 0;
    WriteText(image, bytes);
    machine.Start();
    std::string read;
    // A file lookup needs the directory, which lies past sector 0, so it fails as unknown media.
    EXPECT_EQ(machine.ReadFile("A:\\ANY.TXT", read), kDosUnknownMedia);
    EXPECT_EQ(machine.dos().AbsoluteRead(0, 0, 1, DosMachine::kBuffer), kDosOk);  // sector 0 needs no layout
    EXPECT_EQ(machine.dos().AbsoluteRead(0, 1, 1, DosMachine::kBuffer), kDosUnknownMedia);
}

}  // namespace
}  // namespace duvo::dos::test
