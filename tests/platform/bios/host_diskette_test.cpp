/*
 * Tests the path by which INT 13h calls on a unit backed by a host drive reach that drive. A
 * ScriptedDrive attached to drive B records each SectorRun, each written buffer and each format
 * layout, and it returns a ControllerResult the test sets. The tests check the fields of each run,
 * the data copied to and from kBuffer, the density search on reads, and how the controller's
 * answer becomes the BIOS status and carry flag.
 */
#include "platform/bios/host_diskette.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_machine.h"
#include "platform/bios/diskette_status.h"

namespace duvo::bios {
namespace {

using fixtures::DisketteMachine;
using floppy::ControllerResult;
using floppy::Density;
using floppy::HostAnswer;

// These are the same registers that controller_status_test maps to kStatusAddressMarkNotFound.
constexpr ControllerResult kNoAddressMarks{.st0 = 0x40, .st1 = 0x01};

// A real drive as the BIOS sees it: it answers what the test says and remembers what it was asked.
class ScriptedDrive final : public floppy::HostDrive {
  public:
    std::string name = "/dev/fd9";
    std::vector<floppy::SectorRun> runs;
    std::vector<std::vector<std::uint8_t>> written;
    std::vector<floppy::SectorId> formatted;
    Density formatDensity = Density::Double;
    Density readable = Density::High;  // reads at any other density find no address marks
    ControllerResult answer;           // for every other command
    // Counted by Reset, so a test can see that a BIOS reset reached the drive.
    int resets = 0;
    // Returned by changeCount(). No test here changes it.
    unsigned changes = 0;

    const std::string& device() const override { return name; }
    // Reports no drive kind of its own and leaves the argument untouched.
    bool ReportsKind(floppy::DriveKind&) const override { return false; }
    unsigned changeCount() override { return changes; }
    HostAnswer Read(const floppy::SectorRun& run, std::span<std::uint8_t> data) override {
        runs.push_back(run);
        if (run.density != readable) return {kNoAddressMarks, 0};
        // Each 512-byte sector is filled with 0x40 plus its index in the run, so sector 0 is all
        // 0x40 and sector 1 all 0x41. The buffer checks depend on this.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i / 512 + 0x40);
        return {answer, run.count};
    }
    HostAnswer Write(const floppy::SectorRun& run, std::span<const std::uint8_t> data) override {
        runs.push_back(run);
        written.emplace_back(data.begin(), data.end());
        // A write reports every sector done only when st1 is clear. If any st1 bit is set, it
        // reports none.
        return {answer, answer.st1 == 0 ? run.count : std::uint8_t{0}};
    }
    HostAnswer Verify(const floppy::SectorRun& run) override {
        runs.push_back(run);
        return {answer, run.count};
    }
    HostAnswer FormatTrack(const floppy::TrackLayout& layout) override {
        // Keeps only the IDs and density of the latest format.
        formatted.assign(layout.ids.begin(), layout.ids.end());
        formatDensity = layout.density;
        return {answer, 0};
    }
    void Reset() override { ++resets; }
};

// Unit 1 of the machine is a real 2.88 meg drive.
struct RealDriveMachine : DisketteMachine {
    // Ownership passes to driveB through AttachHost. This raw pointer lets the tests inspect the
    // drive afterwards.
    ScriptedDrive* drive = nullptr;
    RealDriveMachine() {
        auto scripted = std::make_unique<ScriptedDrive>();
        drive = scripted.get();
        driveB.AttachHost(std::move(scripted));
    }
};

TEST(HostDiskette, AReadBecomesOneRunOfTheControllerAndItsDataReachesTheBuffer) {
    RealDriveMachine machine;
    // The call reads two sectors on unit 1, starting at cylinder 3, head 1, sector 5.
    const Registers result = machine.Int13(kFunctionRead, 1, 3, 1, 5, 2);
    EXPECT_EQ(result.ah(), kStatusOk);
    EXPECT_FALSE(result.carry());
    EXPECT_EQ(result.al(), 2);
    ASSERT_FALSE(machine.drive->runs.empty());
    // This is the second run. The attempt at Extra found no address marks, and the attempt at High
    // succeeded with 18 sectors per track, hence endOfTrack 18.
    const floppy::SectorRun& run = machine.drive->runs.back();
    EXPECT_EQ(run.cylinder, 3);
    EXPECT_EQ(run.head, 1);
    // headId is the head number carried in the sector IDs, which here matches the physical head.
    EXPECT_EQ(run.headId, 1);
    EXPECT_EQ(run.firstRecord, 5);
    EXPECT_EQ(run.count, 2);
    EXPECT_EQ(run.sizeCode, 2);
    EXPECT_EQ(run.endOfTrack, 18);
    const std::vector<std::uint8_t> buffer = machine.BufferBytes(1024);
    // Byte 0 lies in the first sector and byte 1023 in the second, hence 0x40 and 0x41.
    EXPECT_EQ(buffer[0], 0x40);
    EXPECT_EQ(buffer[1023], 0x41);
}

// As on an AT: a read that finds no address marks tries the drive's other densities, and keeps the one
// that reads until a reset.
TEST(HostDiskette, AReadSearchesTheDensityAndKeepsIt) {
    RealDriveMachine machine;
    machine.drive->readable = Density::Double;
    EXPECT_EQ(machine.Int13(kFunctionRead, 1).ah(), kStatusOk);
    std::vector<Density> tried;
    for (const floppy::SectorRun& run : machine.drive->runs) tried.push_back(run.density);
    // The search goes from the drive's highest density down: Extra fails, High fails, and Double
    // reads.
    EXPECT_EQ(tried, (std::vector<Density>{Density::Extra, Density::High, Density::Double}));
    machine.drive->runs.clear();
    // With Double kept, the next read takes a single run.
    EXPECT_EQ(machine.Int13(kFunctionRead, 1).ah(), kStatusOk);
    ASSERT_EQ(machine.drive->runs.size(), 1u);
    EXPECT_EQ(machine.drive->runs[0].density, Density::Double);

    machine.drive->readable = Density::High;
    // The reset must reach the drive exactly once. The read after it must succeed now that only
    // High reads.
    EXPECT_EQ(machine.Int13(kFunctionReset, 1).ah(), kStatusOk);
    EXPECT_EQ(machine.drive->resets, 1);
    EXPECT_EQ(machine.Int13(kFunctionRead, 1).ah(), kStatusOk);
}

TEST(HostDiskette, TheControllersAnswerIsTheStatus) {
    struct Case {
        const char* what;
        std::uint8_t function;
        ControllerResult answer;
        std::uint8_t status;
    };
    // st0 0x41 is an abnormal end that carries unit 1, the unit these calls use. USB sense key 5
    // with code 0x26 on a format maps to media type not supported.
    const Case cases[] = {
        {"write on a protected disk", kFunctionWrite, {.st0 = 0x41, .st1 = 0x02}, kStatusWriteProtected},
        {"verify over a bad CRC", kFunctionVerify, {.st0 = 0x41, .st1 = 0x20, .st2 = 0x20}, kStatusCrcError},
        {"write to a drive that does not answer", kFunctionWrite, {.timedOut = true}, kStatusTimeout},
        {"format the USB drive cannot do",
         kFunctionFormatTrack,
         {.senseKey = 5, .senseCode = 0x26},
         kStatusMediaTypeNotSupported},
    };
    for (const Case& c : cases) {
        // A fresh machine for each case, so each starts with no kept density and nothing recorded.
        RealDriveMachine machine;
        machine.drive->answer = c.answer;
        const Registers result = machine.Int13(c.function, 1, 0, 0, 1, 1);
        EXPECT_EQ(result.ah(), c.status) << c.what;
        // Every case is a failure, so the carry flag is set in each.
        EXPECT_TRUE(result.carry()) << c.what;
    }
}

TEST(HostDiskette, AWriteSendsTheBufferAndAFormatTheAddressFields) {
    RealDriveMachine machine;
    std::vector<std::uint8_t> bytes(512, 0xA5);
    machine.FillBuffer(bytes);
    // Writes one sector at cylinder 7, head 0, sector 3. The 512 bytes of kBuffer must reach the
    // drive unchanged.
    EXPECT_EQ(machine.Int13(kFunctionWrite, 1, 7, 0, 3, 1).ah(), kStatusOk);
    ASSERT_EQ(machine.drive->written.size(), 1u);
    EXPECT_EQ(machine.drive->written[0], bytes);

    // Two address fields, sectors 2 and 1 of cylinder 7, side 1.
    machine.FillBuffer({7, 1, 2, 2, 7, 1, 1, 2});
    // AL 2 means two 4-byte address fields (cylinder, head, record, size code) are taken from
    // kBuffer in buffer order.
    EXPECT_EQ(machine.Int13(kFunctionFormatTrack, 1, 7, 1, 1, 2).ah(), kStatusOk);
    EXPECT_EQ(machine.drive->formatted, (std::vector<floppy::SectorId>{{7, 1, 2, 2}, {7, 1, 1, 2}}));
    // Without a set media type call, the format goes out at Extra, the highest density of the 2.88
    // meg drive.
    EXPECT_EQ(machine.drive->formatDensity, Density::Extra) << "the drive's highest until set media type";
}

}  // namespace
}  // namespace duvo::bios
