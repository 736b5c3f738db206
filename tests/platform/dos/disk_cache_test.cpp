#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dos_machine.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/dos/api/dos_function.h"

namespace duvo::dos::test {
namespace {

constexpr std::uint16_t kCache = 0x4A10;

bios::Registers CacheCall(DosMachine& machine, std::uint16_t bx, std::uint16_t bp = 0, std::uint8_t dl = 0) {
    bios::Registers in;
    in.ax = kCache;
    in.bx = bx;
    in.bp = bp;
    in.setDl(dl);
    if (bx == 0) in.cx = 0xEBAB;
    return machine.Int(kVectorMultiplex, in);
}

bios::Registers AbsoluteRead(DosMachine& machine, std::uint8_t drive, std::uint16_t first,
                             std::uint16_t count) {
    bios::Registers in;
    in.setAl(drive);
    in.cx = count;
    in.dx = first;
    in.ds = DosMachine::kBuffer.segment;
    in.bx = DosMachine::kBuffer.offset;
    return machine.Int(kVectorAbsoluteRead, in);
}

std::size_t Reads(const DisketteRequestLog& log) {
    std::size_t reads = 0;
    for (const auto& request : log.requests) reads += request.function == bios::kFunctionRead ? 1 : 0;
    return reads;
}

class DiskCacheTest : public ::testing::Test {
  protected:
    void Start(int diskCache) {
        machine = std::make_unique<DosMachine>(FloppyAndFolderIni("a.img", 7, diskCache));
        ASSERT_TRUE(MakeImage(machine->home / "a.img", "-i 11111111", 1440));
        WriteText(machine->home / "old.txt", "old disk");
        ASSERT_TRUE(McopyIn(machine->home / "a.img", machine->home / "old.txt", "::OLD.TXT"));
        machine->Start();
    }

    std::unique_ptr<DosMachine> machine;
};

TEST_F(DiskCacheTest, AnswersAndSwitchesAsTheDriveMapSays) {
    Start(1);
    EXPECT_EQ(CacheCall(*machine, 0).ax, 0xBABE);
    struct Step {
        std::uint8_t request;
        std::uint8_t status;
    };
    const Step steps[] = {
        {0x00, 0x00},  // get: both on
        {0x02, 0x80},  // read caching off
        {0x04, 0xC0},  // write caching off
        {0x01, 0x40},  // read caching on
        {0x03, 0x00},  // write caching on
    };
    for (const Step& step : steps) {
        EXPECT_EQ(CacheCall(*machine, 3, 0, step.request).dl(), step.status) << int(step.request);
    }
    // C: is a host folder, which the cache does not serve: DL comes back as it went.
    EXPECT_EQ(CacheCall(*machine, 3, 2, 0x00).dl(), 0x00);
    EXPECT_EQ(CacheCall(*machine, 3, 2, 0x02).dl(), 0x02);

    Start(0);
    EXPECT_EQ(CacheCall(*machine, 0).ax, kCache);
    EXPECT_EQ(CacheCall(*machine, 3, 0, 0x02).dl(), 0x02);
}

TEST_F(DiskCacheTest, CachedSectorsNeedNoDiskRequestUntilReset) {
    Start(1);
    std::string text;
    ASSERT_EQ(machine->ReadFile("A:\\OLD.TXT", text), kDosOk);
    const DisketteRequestLog& log = machine->LogDiskette();

    // The boot sector was read to mount the volume: the cache answers.
    bios::Registers out = AbsoluteRead(*machine, 0, 0, 1);
    ASSERT_FALSE(out.carry());
    EXPECT_EQ(Reads(log), 0u);
    EXPECT_EQ(machine->Bytes({DosMachine::kBuffer.segment, 510}, 2), (std::vector<std::uint8_t>{0x55, 0xAA}));
    ASSERT_EQ(machine->ReadFile("A:\\OLD.TXT", text), kDosOk);
    EXPECT_EQ(Reads(log), 0u);

    bios::Registers in;
    in.ax = 0x710D;
    in.cx = 1;
    in.dx = 1;
    ASSERT_FALSE(machine->Int(kVectorDos, in).carry());
    out = AbsoluteRead(*machine, 0, 0, 1);
    ASSERT_FALSE(out.carry());
    ASSERT_EQ(Reads(log), 1u);
    EXPECT_EQ(log.requests.back().unit, 0);

    // Read caching off: every read goes to the disk.
    CacheCall(*machine, 3, 0, 0x02);
    ASSERT_EQ(machine->ReadFile("A:\\OLD.TXT", text), kDosOk);
    const std::size_t before = Reads(log);
    ASSERT_EQ(machine->ReadFile("A:\\OLD.TXT", text), kDosOk);
    EXPECT_GT(Reads(log), before);

    // Without the cache nothing is kept.
    Start(0);
    const DisketteRequestLog& uncached = machine->LogDiskette();
    ASSERT_EQ(machine->ReadFile("A:\\OLD.TXT", text), kDosOk);
    AbsoluteRead(*machine, 0, 0, 1);
    EXPECT_EQ(uncached.requests.back().function, bios::kFunctionRead);
    EXPECT_EQ(uncached.requests.back().sector, 1);
}

// A disk formatted behind DOS's back (by raw interrupt 13h writes) is seen only after a reset.
TEST_F(DiskCacheTest, ResetSeesADiskChangedBehindDosBack) {
    Start(1);
    fat::MediaId id;
    ASSERT_EQ(machine->dos().GetMediaId(0, id), kDosOk);
    EXPECT_EQ(id.serialNumber, 0x11111111u);

    const std::filesystem::path other = machine->home / "b.img";
    ASSERT_TRUE(MakeImage(other, "-i 22222222", 1440));
    WriteText(machine->home / "new.txt", "new disk");
    ASSERT_TRUE(McopyIn(other, machine->home / "new.txt", "::NEW.TXT"));
    std::ifstream in(other, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const std::size_t trackBytes = 18 * 512;
    for (int track = 0; track < 160; ++track) {
        machine->bios().memory().WriteBlock(DosMachine::kBuffer.Linear(),
                                            {bytes.data() + track * trackBytes, trackBytes});
        bios::Registers request;
        request.setAh(bios::kFunctionWrite);
        request.setAl(18);
        request.setCh(static_cast<std::uint8_t>(track / 2));
        request.setCl(1);
        request.setDh(static_cast<std::uint8_t>(track % 2));
        request.setDl(0);
        request.es = DosMachine::kBuffer.segment;
        request.bx = DosMachine::kBuffer.offset;
        ASSERT_FALSE(machine->Int(bios::kVectorDiskette, request).carry());
    }

    ASSERT_EQ(machine->dos().GetMediaId(0, id), kDosOk);
    EXPECT_EQ(id.serialNumber, 0x11111111u);  // DOS still has the old disk
    ASSERT_EQ(machine->dos().ResetDrive(0), kDosOk);
    ASSERT_EQ(machine->dos().GetMediaId(0, id), kDosOk);
    EXPECT_EQ(id.serialNumber, 0x22222222u);
    std::string text;
    EXPECT_EQ(machine->ReadFile("A:\\NEW.TXT", text), kDosOk);
    EXPECT_EQ(text, "new disk");
    EXPECT_EQ(machine->ReadFile("A:\\OLD.TXT", text), kDosFileNotFound);
}

// With write caching on, what a service wrote is on the disk when the service returns: a disk taken
// out right after keeps it.
TEST_F(DiskCacheTest, WritesAreOnTheDiskWhenTheServiceReturns) {
    Start(1);
    ASSERT_EQ(CacheCall(*machine, 3, 0, 0x00).dl(), 0x00);  // write caching on
    ASSERT_EQ(machine->WriteFile("A:\\KEPT.TXT", "kept"), kDosOk);
    ASSERT_TRUE(machine->map().Eject('A').ok());
    EXPECT_EQ(McopyOut(machine->home / "a.img", "::KEPT.TXT"), "kept");
}

// Interrupt 25h goes through interrupt 13h, where a hook sees the unit; a hook that completes the
// request without moving data leaves the caller's buffer as it was.
TEST_F(DiskCacheTest, AbsoluteReadIsSeenByAHookOnInterrupt13) {
    Start(1);
    bios::Bios& bios = machine->bios();
    const bios::FarPointer saved = bios::GetVector(bios.memory(), bios::kVectorDiskette);
    int seenUnit = -1;
    const bios::FarPointer probe{0xD000, 0x0000};
    bios.dispatcher().Register(probe, [&](bios::Registers& r) {
        seenUnit = r.dl();
        r.setAh(0);
        r.setAl(1);
        r.setCarry(false);
    });
    bios::SetVector(bios.memory(), bios::kVectorDiskette, probe);
    bios.memory().WriteBlock(DosMachine::kBuffer.Linear(), std::vector<std::uint8_t>(512, 0xAB));

    const bios::Registers out = AbsoluteRead(*machine, 0, 0, 1);
    EXPECT_FALSE(out.carry());
    EXPECT_EQ(seenUnit, 0);
    EXPECT_EQ(machine->Bytes(DosMachine::kBuffer, 512), std::vector<std::uint8_t>(512, 0xAB));
    bios::SetVector(bios.memory(), bios::kVectorDiskette, saved);

    // Nothing of the probe was kept: the real boot sector reads now.
    ASSERT_FALSE(AbsoluteRead(*machine, 0, 0, 1).carry());
    EXPECT_EQ(machine->Bytes({DosMachine::kBuffer.segment, 510}, 2), (std::vector<std::uint8_t>{0x55, 0xAA}));
    EXPECT_TRUE(AbsoluteRead(*machine, 2, 0, 1).carry());  // C: has no sectors
}

}  // namespace
}  // namespace duvo::dos::test
