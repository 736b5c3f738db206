#include <gtest/gtest.h>

#include "dos_machine.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/dos/api/dos_attributes.h"

namespace duvo::dos::test {
namespace {

struct Geometry {
    const char* name;
    const char* mkfs;  // mkfs.fat arguments
    int kilobytes;
    int sectorsPerTrack;
};

// What the program formats and what mkfs.fat makes by default, through DOS's driver on a 2.88 meg
// drive (which reads every density).
constexpr Geometry kGeometries[] = {
    {"360k", "-F 12 -g 2/9 -s 2 -r 112", 360, 9},         // 40 x 9
    {"420k", "-F 12 -g 2/10 -s 2 -r 112", 420, 10},       // 42 x 10
    {"800k", "-F 12 -g 2/10 -s 2 -r 112", 800, 10},       // 80 x 10
    {"1.4 meg", "-F 12 -g 2/17 -s 1 -r 224", 1394, 17},   // 82 x 17
    {"1.44 mkfs", "", 1440, 18},                          // mkfs.fat's own choice
    {"1.6 meg", "-F 12 -g 2/20 -s 1 -r 224", 1640, 20},   // 82 x 20
    {"1.68 DMF", "-F 12 -g 2/21 -s 1 -r 224", 1680, 21},  // 80 x 21
    {"1.7 DMF", "-F 12 -g 2/21 -s 1 -r 224", 1722, 21},   // 82 x 21
    {"2.88", "-F 12 -g 2/36 -s 2 -r 240", 2880, 36},      // 80 x 36
    {"3.2 meg", "-F 12 -g 2/39 -s 2 -r 240", 3198, 39},   // 82 x 39
};

class FloppyFilesTest : public ::testing::TestWithParam<Geometry> {};

TEST_P(FloppyFilesTest, WhatMtoolsWroteAndWhatWeWriteAgree) {
    const Geometry& geometry = GetParam();
    DosMachine machine(FloppyAndFolderIni("a.img"));
    const std::filesystem::path image = machine.home / "a.img";
    ASSERT_TRUE(MakeImage(image, geometry.mkfs, geometry.kilobytes));
    const std::string theirs = PatternBytes(150 * 1024, 1);
    WriteText(machine.home / "theirs.bin", theirs);
    ASSERT_EQ(RunTool("MTOOLS_SKIP_CHECK=1 mmd -i '" + image.string() + "' ::SUB").exitCode, 0);
    ASSERT_TRUE(McopyIn(image, machine.home / "theirs.bin", "::SUB/DATA.BIN"));
    machine.Start();
    DisketteRequestLog& log = machine.LogDiskette();

    std::string read;
    ASSERT_EQ(machine.ReadFile("A:\\SUB\\DATA.BIN", read), kDosOk);
    EXPECT_TRUE(read == theirs) << "the file mtools wrote reads back otherwise";
    ASSERT_FALSE(log.requests.empty());
    for (const DisketteRequestLog::Request& request : log.requests) {
        // One run of one track per request, never past its last sector.
        EXPECT_EQ(request.function, bios::kFunctionRead);
        EXPECT_EQ(request.unit, 0);
        EXPECT_GE(request.sector, 1);
        EXPECT_LE(request.sector + request.count - 1, geometry.sectorsPerTrack);
    }

    const std::string ours = PatternBytes(40 * 1024 + 17, 2);
    ASSERT_EQ(machine.dos().MakeDirectory("A:\\OURS"), kDosOk);
    ASSERT_EQ(machine.WriteFile("A:\\OURS\\NEW.BIN", ours, kAttributeReadOnly), kDosOk);
    DosHandle handle = 0;
    ASSERT_EQ(machine.dos().Create("A:\\my disk", kAttributeVolumeLabel, handle), kDosOk);
    machine.dos().Close(handle);
    // The boot sector gets the label through the media ID, as the format operation gives it.
    fat::MediaId id;
    ASSERT_EQ(machine.dos().GetMediaId(0, id), kDosOk);
    const std::string label = "MY DISK    ";
    std::copy(label.begin(), label.end(), id.label.begin());
    ASSERT_EQ(machine.dos().SetMediaId(0, id), kDosOk);
    machine.SaveDisks();

    EXPECT_TRUE(McopyOut(image, "::OURS/NEW.BIN") == ours) << "mtools reads our file otherwise";
    EXPECT_NE(
        RunTool("MTOOLS_SKIP_CHECK=1 mattrib -i '" + image.string() + "' ::OURS/NEW.BIN").output.find("R"),
        std::string::npos);
    EXPECT_NE(RunTool("MTOOLS_SKIP_CHECK=1 mlabel -s -i '" + image.string() + "' ::").output.find("MY DISK"),
              std::string::npos);
    const ToolRun fsck = RunTool("fsck.fat -n '" + image.string() + "'");
    EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
}

INSTANTIATE_TEST_SUITE_P(Geometries, FloppyFilesTest, ::testing::ValuesIn(kGeometries),
                         [](const ::testing::TestParamInfo<Geometry>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
                             return name;
                         });

// DOS 7's driver sets end-of-track from the boot sector, so a 21-sector disk reads with the BIOS's
// table of 18; older DOS leaves the table alone, and runs that cross sector 18 go astray.
TEST(FloppyDriverTest, FromDos7EndOfTrackComesFromTheBootSector) {
    for (const int version : {7, 6}) {
        SCOPED_TRACE("DOS " + std::to_string(version));
        DosMachine machine(FloppyAndFolderIni("dmf.img", version));
        const std::filesystem::path image = machine.home / "dmf.img";
        ASSERT_TRUE(MakeImage(image, "-F 12 -g 2/21 -s 1 -r 224", 1722));
        const std::string data = PatternBytes(300 * 1024, 3);
        WriteText(machine.home / "data.bin", data);
        ASSERT_TRUE(McopyIn(image, machine.home / "data.bin", "::DATA.BIN"));
        machine.Start();
        const bios::FarPointer table =
            bios::GetVector(machine.bios().memory(), bios::kVectorDisketteParameters);
        const std::uint32_t endOfTrack = table.Linear() + bios::kParameterEndOfTrack;

        std::string read;
        const DosError error = machine.ReadFile("A:\\DATA.BIN", read);
        if (version >= 7) {
            EXPECT_EQ(error, kDosOk);
            EXPECT_TRUE(read == data);
            EXPECT_EQ(machine.bios().memory().ReadByte(endOfTrack), 21);
        } else {
            EXPECT_TRUE(error != kDosOk || read != data);
            EXPECT_EQ(machine.bios().memory().ReadByte(endOfTrack),
                      bios::kDefaultDisketteParameters.endOfTrack);
        }
    }
}

TEST(FloppyDriverTest, DiskErrorsBecomeDosErrors) {
    DosMachine machine(FloppyAndFolderIni("a.img"));
    const std::filesystem::path image = machine.home / "a.img";
    ASSERT_TRUE(MakeImage(image, "", 1440));
    machine.Start();
    std::string read;
    EXPECT_EQ(machine.ReadFile("A:\\NONE.TXT", read), kDosFileNotFound);

    machine.map().SetWriteProtected('A', true);
    EXPECT_EQ(machine.WriteFile("A:\\NEW.TXT", "x"), kDosWriteProtected);
    // Nothing of the refused write stays in DOS's view of the disk.
    FindData data;
    EXPECT_EQ(machine.dos().FindFirst("A:\\*.*", 0, data), kDosNoMoreFiles);

    machine.map().Eject('A');
    EXPECT_EQ(machine.ReadFile("A:\\NONE.TXT", read), kDosNotReady);

    // A disk that is no FAT volume at all.
    WriteText(machine.home / "zero.img", std::string(1440 * 1024, '\0'));
    ASSERT_TRUE(machine.map().Insert('A', machine.home / "zero.img").ok());
    EXPECT_EQ(machine.ReadFile("A:\\NONE.TXT", read), kDosUnknownMedia);
}

}  // namespace
}  // namespace duvo::dos::test
