// The boot files copied from C: onto a new disk through DOS: attributes, dates, contents and their
// order in the root; missing and unsafe names reported; the progress of each file.
#include "format/system_file_transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk_formats/disk_type_table.h"
#include "format/dos_volume_writer.h"
#include "format/format_statistics.h"
#include "format/volume_writer_machine.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/mtools.h"

namespace duvo::format::test {
namespace {

namespace mtools = dos::fat::test;
using dos::PackDosTimestamp;

// Read-only, hidden and system together. The test expects these bits to survive the copy, along
// with the archive bit DOS adds.
constexpr std::uint8_t kSystemFile = dos::kAttributeReadOnly | dos::kAttributeHidden | dos::kAttributeSystem;

struct SourceFile {
    const char* name;
    std::uint32_t size;
    std::uint8_t attributes;
    dos::DosTimestamp stamp;
};

// What lies in the root of C:. 25000 bytes go in three pieces, 10240 in one, 10241 in two.
const SourceFile kSourceFiles[] = {
    {"IO.SYS", 25000, kSystemFile, PackDosTimestamp(1998, 5, 11, 20, 1, 0)},
    {"MSDOS.SYS", 10240, kSystemFile, PackDosTimestamp(1998, 5, 11, 20, 1, 2)},
    {"COMMAND.COM", 10241, dos::kAttributeArchive, PackDosTimestamp(1998, 5, 11, 20, 1, 4)},
    {"AUTOEXEC.BAT", 100, 0, PackDosTimestamp(2001, 2, 3, 4, 5, 6)},
};

// The bytes depend on both position and size, so a shifted, truncated or swapped copy shows up.
// For example, AUTOEXEC.BAT (size 100) starts 64h, 6Bh, since (0*7+100) is 100 and (1*7+100) is
// 107.
std::string Contents(const SourceFile& file) {
    std::string bytes(file.size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + file.size) & 0xFF);
    return bytes;
}

// Each file is created plain, written, stamped and closed. Only then are its attributes set by
// path, so the read-only bit is never on while the handle writes.
void PutSourceFiles(dos::Dos& dos) {
    for (const SourceFile& file : kSourceFiles) {
        const std::string path = std::string("C:\\") + file.name;
        dos::DosHandle handle = 0;
        ASSERT_EQ(dos.Create(path, 0, handle), dos::kDosOk);
        const std::string bytes = Contents(file);
        std::uint32_t done = 0;
        dos.Write(handle, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, done);
        dos.SetTimestamp(handle, file.stamp);
        dos.Close(handle);
        ASSERT_EQ(dos.SetAttributes(path, file.attributes), dos::kDosOk);
    }
}

struct TransferCase {
    const char* story;
    int type;
    int dosVersion;
};

// Each row pairs a disk type with a DOS version, and the story labels failures through
// SCOPED_TRACE.
constexpr TransferCase kTransferCases[] = {
    {"1.44 meg under DOS 7", 6, 7},
    {"3.2 meg under DOS 6, with the EotGuard in place for the copy", 11, 6},
};

TEST(SystemFileTransfer, BootFilesArriveInListOrderWithAttributesAndDates) {
    mtools::PrepareToolEnvironment();
    for (const TransferCase& c : kTransferCases) {
        SCOPED_TRACE(c.story);
        const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(disk_formats::DiskType{c.type});
        WriterMachine machine(KindOffering(c.type), c.dosVersion);
        app::Program& program = machine.program();
        PutSourceFiles(machine.dos());
        // Outside C:, where no boot file list may reach.
        duvo::test::WriteText(machine.home() / "SECRET.SYS", "secret");
        // Only the first six of the eight list entries count, so the two empty names are never
        // reached.
        program.settings.numBootFiles = 6;
        program.settings.bootFiles = {
            "IO.SYS", "MSDOS.SYS", "COMMAND.COM", "MISSING.SYS", "..\\SECRET.SYS", "AUTOEXEC.BAT", "", ""};
        // Scripted answers for the two error boxes, in the order they are raised.
        machine.driver().script().Answer(user::MessageBoxButton::kOk, "MISSING.SYS");
        machine.driver().script().Answer(user::MessageBoxButton::kOk, "SECRET.SYS");

        FormatRequest request = RequestFor(c.type);
        request.includeSystem = true;
        machine.LayTracks(request);
        bios::RealModeMemory& memory = program.machine->bios().memory();
        // The diskette vector is read before the write and compared after it. It sits at
        // kVectorDiskette*4 because each table entry is a four-byte far pointer.
        const bios::FarPointer diskette = memory.ReadFarPointer(bios::kVectorDiskette * 4);
        const std::vector<std::string>& seen = machine.driver().transcript().lines();
        // Only the transcript lines added during the write are compared below.
        const std::size_t seenBefore = seen.size();
        RecordedStatus status;
        WriteDosVolume(program, request, BadTrackMap{}, {}, status);
        EXPECT_EQ(memory.ReadFarPointer(bios::kVectorDiskette * 4), diskette);

        // Percent is rounded per piece. IO.SYS moves 10240 bytes at a time, so 10240/25000 gives
        // 41, 20480/25000 gives 82, and the rest gives 100. For COMMAND.COM, 10240/10241 already
        // rounds to 100, so 100 appears twice. Missing and refused names get a detail line but no
        // percent.
        EXPECT_EQ(
            status.lines,
            (std::vector<std::string>{
                "detail FAT sectors...", "step Copying system files...", "detail IO.SYS", "percent 0",
                "percent 41", "percent 82", "percent 100", "detail MSDOS.SYS", "percent 0", "percent 100",
                "detail COMMAND.COM", "percent 0", "percent 100", "percent 100", "detail MISSING.SYS",
                "detail ..\\SECRET.SYS", "detail AUTOEXEC.BAT", "percent 0", "percent 100"}));
        // The cue sounds before each error message.
        const std::string cue = "sound 35,8,1 40,8,0 50,16,0";
        const std::vector<std::string> heard(seen.begin() + static_cast<std::ptrdiff_t>(seenBefore),
                                             seen.end());
        EXPECT_EQ(heard,
                  (std::vector<std::string>{
                      cue, R"(message "DUVODisk" error "ERROR: File not found:\nC:\MISSING.SYS" -> OK)", cue,
                      R"(message "DUVODisk" error "ERROR: File not found:\nC:\..\SECRET.SYS" -> OK)"}));

        const std::string image = machine.SaveDiskImage(request.cylinders, row.sectorsPerTrack);
        const mtools::ToolRun fsck = mtools::FsckCheck(image);
        EXPECT_EQ(fsck.exitCode, 0) << fsck.output;
        const std::vector<mtools::ListedEntry> listed = mtools::MtoolsListing(image, "");
        // Only the four real files arrive, and they arrive in list order. Neither the missing name
        // nor the one outside C: makes an entry.
        ASSERT_EQ(listed.size(), std::size(kSourceFiles));
        const std::uint32_t clusterBytes = static_cast<std::uint32_t>(row.volume.sectorsPerCluster) * 512;
        std::uint32_t systemBytes = 0;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const SourceFile& file = kSourceFiles[i];
            SCOPED_TRACE(file.name);
            const std::string name = file.name;
            EXPECT_EQ(listed[i].name + "." + listed[i].extension, name);
            EXPECT_EQ(listed[i].size, file.size);
            char stamp[32];
            // Unpacks the DOS date (year from bit 9 plus 1980, month bits 5-8, day bits 0-4) and
            // time (hour bits 11-15, minute bits 5-10). Seconds are dropped because the listing
            // shows minutes; for example, 1998-05-11 20:01.
            std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", (file.stamp.date >> 9) + 1980,
                          file.stamp.date >> 5 & 0x0F, file.stamp.date & 0x1F, file.stamp.time >> 11,
                          file.stamp.time >> 5 & 0x3F);
            EXPECT_EQ(listed[i].stamp, stamp);
            // DOS marks every file it writes for backup.
            std::uint8_t attributes = 0;
            EXPECT_EQ(machine.dos().GetAttributes("A:\\" + name, attributes), dos::kDosOk);
            EXPECT_EQ(attributes, file.attributes | dos::kAttributeArchive);
            EXPECT_EQ(mtools::MtoolsCopyOut(image, name, machine.home().path().string()).bytes,
                      Contents(file));
            // Each file takes whole clusters. With 512-byte clusters, 25000 bytes round up to 49 ×
            // 512 = 25088.
            systemBytes += (file.size + clusterBytes - 1) / clusterBytes * clusterBytes;
        }
        const FormatStatistics statistics = CollectFormatStatistics(program, request, BadTrackMap{});
        EXPECT_EQ(statistics.usedBySystem, systemBytes);
        // Free space equals total less the system files, so the transfer used nothing else.
        EXPECT_EQ(statistics.total - statistics.usedBySystem, statistics.free);
    }
}

// Covers both gates: the system option off with files listed, and the option on with none listed.
TEST(SystemFileTransfer, NothingIsCopiedUnlessAsked) {
    struct Case {
        bool includeSystem;
        int numBootFiles;
    };
    for (const Case c : {Case{false, 3}, Case{true, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "include " << c.includeSystem << ", " << c.numBootFiles << " files");
        WriterMachine machine(floppy::DriveKind::k2880, 7);
        PutSourceFiles(machine.dos());
        machine.program().settings.numBootFiles = c.numBootFiles;
        FormatRequest request = RequestFor(6);
        request.includeSystem = c.includeSystem;
        machine.LayTracks(request);
        RecordedStatus status;
        WriteDosVolume(machine.program(), request, BadTrackMap{}, {}, status);
        // Only the FAT detail appears, with no copying step and no per-file lines.
        EXPECT_EQ(status.lines, std::vector<std::string>{"detail FAT sectors..."});
        dos::FindData found;
        // The search includes hidden and system files, so even copied boot files would be found.
        EXPECT_EQ(machine.dos().FindFirst("A:\\*.*", dos::kAttributeHidden | dos::kAttributeSystem, found),
                  dos::kDosNoMoreFiles);
        EXPECT_EQ(CollectFormatStatistics(machine.program(), request, BadTrackMap{}).usedBySystem, 0u);
    }
}

TEST(SystemFileTransfer, OnlyPlainNamesAreBootFileNames) {
    for (const char* name : {"IO.SYS", "command.com", "KERNEL", "A.B"})
        EXPECT_TRUE(IsPlainBootFileName(name)) << name;
    // These are rejected: empty or dot names, any path or drive part, wildcards, a second dot, a
    // name longer than eight letters, and device names with or without an extension.
    for (const char* name : {"", "..", ".", "..\\IO.SYS", "DOS\\IO.SYS", "DOS/IO.SYS", "D:IO.SYS",
                             "C:\\IO.SYS", "*.SYS", "IO.SYS.BAK", "TOOLONGNAME.SYS", "CON", "NUL.SYS"}) {
        EXPECT_FALSE(IsPlainBootFileName(name)) << name;
    }
}

}  // namespace
}  // namespace duvo::format::test
