// The classification rules in their order, on disks in a virtual drive.

#include <gtest/gtest.h>

#include <algorithm>

#include "disk_formats/boot_sector_layout.h"
#include "platform/base/byte_order.h"
#include "recognition/recognition_bench.h"
#include "recognition/test_media.h"

namespace duvo::recognition::test {
namespace {

// The size code the bench starts from: never probed, so it shows when a probe left it alone.
constexpr int kUntouchedSizeCode = 6;

// Disks for the rule table, each breaking or meeting one rule. The sizes are given in bytes per
// sector, with the size code n meaning 128 << n bytes.
enum class Disk {
    kNone,
    kBlank,       // never formatted
    kF6Filled,    // formatted with F6h, nothing written
    kZeroFilled,  // 512-byte sectors holding no format we know
    kSectors128,
    kSectors1024,
    kSectors2048,
    kSectors4096,        // larger than the probe tries
    kNoSectorsPerTrack,  // DOS signature, sectors per track 0
    kNoHeads,            // DOS signature, heads 0
    kClaimsMoreSectors,  // a 1.44 meg DOS volume whose boot sector counts 3000 sectors
    kClaimsLongTracks,   // ... 36 sectors per track
    kClaimsThreeHeads,   // ... 3 heads
    kMacTemplate,
    kMacUnsigned,         // F6h boot blocks, an MDB without "BD"
    kMacSecondSectorOdd,  // F6h boot blocks, "BD", but the second sector starts unlike the media byte
};

// Starts from the type 6 volume that ProgramDosVolume makes and overwrites one 16-bit
// little-endian boot-sector field. The DOS signature is kept, so exactly one parameter contradicts
// the disk.
std::vector<std::uint8_t> DosVolumeWith(std::size_t field, std::uint16_t value) {
    std::vector<std::uint8_t> image = ProgramDosVolume(6, 0x1234ABCD, "ODD");
    base::StoreLe16(image, field, value);
    return image;
}

void InsertDisk(RecognitionBench& bench, Disk disk) {
    switch (disk) {
        // The drive stays empty.
        case Disk::kNone:
            return;
        case Disk::kBlank:
            // A blank medium has no formatted tracks at all.
            return bench.InsertMedium(floppy::Medium(floppy::Density::High));
        case Disk::kF6Filled:
            return bench.InsertMedium(FilledMedium(80, 18, 2, 0xF6));
        case Disk::kZeroFilled:
            return bench.InsertMedium(FilledMedium(80, 18, 2, 0x00));
        // Only two cylinders are written, with sector counts that fill a track at each size: 26 ×
        // 128, 9 × 1024, 5 × 2048 and 2 × 4096 bytes.
        case Disk::kSectors128:
            return bench.InsertMedium(FilledMedium(2, 26, 0, 0xE5));
        case Disk::kSectors1024:
            return bench.InsertMedium(FilledMedium(2, 9, 3, 0xE5));
        case Disk::kSectors2048:
            return bench.InsertMedium(FilledMedium(2, 5, 4, 0xE5));
        case Disk::kSectors4096:
            return bench.InsertMedium(FilledMedium(2, 2, 5, 0xE5));
        case Disk::kNoSectorsPerTrack:
            return bench.InsertRaw(DosVolumeWith(disk_formats::kBpbSectorsPerTrack, 0));
        case Disk::kNoHeads:
            return bench.InsertRaw(DosVolumeWith(disk_formats::kBpbHeads, 0));
        case Disk::kClaimsMoreSectors:
            // The disk holds fewer sectors than the 3000 this value claims.
            return bench.InsertRaw(DosVolumeWith(disk_formats::kBpbTotalSectors, 3000));
        case Disk::kClaimsLongTracks:
            return bench.InsertRaw(DosVolumeWith(disk_formats::kBpbSectorsPerTrack, 36));
        case Disk::kClaimsThreeHeads:
            return bench.InsertRaw(DosVolumeWith(disk_formats::kBpbHeads, 3));
        case Disk::kMacTemplate:
            return bench.InsertRaw(MacTemplateVolume());
        case Disk::kMacUnsigned: {
            std::vector<std::uint8_t> image = MacTemplateVolume();
            // Clears the first byte of the MDB sector, so the "BD" signature no longer matches.
            image[2 * kSectorBytes] = 0;
            return bench.InsertRaw(image);
        }
        case Disk::kMacSecondSectorOdd: {
            std::vector<std::uint8_t> image = MacTemplateVolume();
            // Clears the first byte of the second sector, which is compared with the media byte.
            image[kSectorBytes] = 0x00;
            return bench.InsertRaw(image);
        }
    }
}

TEST(RecognitionRules, EveryRuleInItsOrder) {
    struct Case {
        const char* name;
        Disk disk;
        bool detectNonDos;
        bool probe;
        DiskKind kind;
        int type;
        int sizeCode;  // the advanced copy's size code afterwards
    };
    // Cases that expect kKept check that recognition never wrote the size code.
    constexpr int kKept = kUntouchedSizeCode;
    // For example, with detection off and the probe on, the F6h disk skips the non-DOS rule. The
    // probe then finds 512-byte sectors and sets size code 2, giving type 14 and kProbedNonDos.
    // The 4096-byte disk is beyond the probe, so it stays type 13 and the code is kept.
    const Case kCases[] = {
        {"empty drive", Disk::kNone, true, false, DiskKind::kNothing, 13, kKept},
        {"empty drive, probe", Disk::kNone, true, true, DiskKind::kNothing, 13, kKept},
        {"blank disk, probe", Disk::kBlank, true, true, DiskKind::kNothing, 13, kKept},
        {"F6h disk", Disk::kF6Filled, true, false, DiskKind::kNonDos, 7, kKept},
        {"F6h disk, detection off", Disk::kF6Filled, false, false, DiskKind::kNothing, 13, kKept},
        {"F6h disk, detection off, probe", Disk::kF6Filled, false, true, DiskKind::kProbedNonDos, 14, 2},
        {"unknown 512-byte sectors", Disk::kZeroFilled, true, true, DiskKind::kNonDos, 7, kKept},
        {"128-byte sectors", Disk::kSectors128, true, false, DiskKind::kNothing, 13, kKept},
        {"128-byte sectors, probe", Disk::kSectors128, true, true, DiskKind::kProbedNonDos, 14, 0},
        {"1024-byte sectors", Disk::kSectors1024, true, false, DiskKind::kNothing, 13, kKept},
        {"1024-byte sectors, probe", Disk::kSectors1024, true, true, DiskKind::kProbedNonDos, 14, 3},
        {"1024-byte sectors, detection off, probe", Disk::kSectors1024, false, true, DiskKind::kProbedNonDos,
         14, 3},
        {"2048-byte sectors, probe", Disk::kSectors2048, true, true, DiskKind::kProbedNonDos, 14, 4},
        {"4096-byte sectors, probe", Disk::kSectors4096, true, true, DiskKind::kNothing, 13, kKept},
        {"DOS signature, no sectors per track", Disk::kNoSectorsPerTrack, true, false, DiskKind::kNonDos, 7,
         kKept},
        {"DOS signature, no heads", Disk::kNoHeads, true, false, DiskKind::kNonDos, 7, kKept},
        {"DOS signature, no heads, detection off", Disk::kNoHeads, false, false, DiskKind::kNothing, 13,
         kKept},
        {"DOS signature, no heads, detection off, probe", Disk::kNoHeads, false, true,
         DiskKind::kProbedNonDos, 14, 2},
        // DOS would take space the disk does not have for its volume.
        {"DOS boot sector, more sectors than the disk", Disk::kClaimsMoreSectors, true, false, DiskKind::kNonDos,
         7, kKept},
        {"DOS boot sector, more sectors, detection off", Disk::kClaimsMoreSectors, false, false,
         DiskKind::kNothing, 13, kKept},
        {"DOS boot sector, longer tracks than the disk", Disk::kClaimsLongTracks, true, false, DiskKind::kNonDos,
         7, kKept},
        {"DOS boot sector, three heads", Disk::kClaimsThreeHeads, true, false, DiskKind::kNonDos, 7, kKept},
        {"Macintosh", Disk::kMacTemplate, true, false, DiskKind::kMacintosh, 7, kKept},
        {"Macintosh, detection off", Disk::kMacTemplate, false, false, DiskKind::kNothing, 13, kKept},
        {"Macintosh, detection off, probe", Disk::kMacTemplate, false, true, DiskKind::kProbedNonDos, 14, 2},
        {"Macintosh without BD", Disk::kMacUnsigned, true, false, DiskKind::kNonDos, 7, kKept},
        {"Macintosh, second sector unlike", Disk::kMacSecondSectorOdd, true, false, DiskKind::kNonDos, 7,
         kKept},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecognitionBench bench;
        InsertDisk(bench, c.disk);
        // The size code is set after the disk goes in and before Recognise, so any change seen
        // afterwards comes from recognition.
        bench.sectorSize = kUntouchedSizeCode;
        // The options are braced in the order probe, then detectNonDos.
        EXPECT_EQ(bench.Recognise({c.probe, c.detectNonDos}), c.type);
        EXPECT_EQ(bench.result.kind, c.kind);
        EXPECT_EQ(bench.result.type, c.type);
        // For a probed disk this is the size code of the sectors found: 0 for 128 bytes, 3 for
        // 1024 and 4 for 2048.
        EXPECT_EQ(bench.sectorSize, c.sizeCode);
        // A plain non-DOS disk gets a fixed text instead of a description.
        if (c.kind == DiskKind::kNonDos) {
            EXPECT_EQ(bench.result.diskInformation, "Non-DOS Disk");
        }
        // Only a DOS disk makes DOS read the drive afresh.
        EXPECT_TRUE(bench.events.empty());
    }
}

// An empty drive is read three times; with the probe on, it is read five more times.
TEST(RecognitionRules, AnEmptyDriveIsReadThreeTimesAndProbedFiveTimesMore) {
    for (const bool probe : {false, true}) {
        SCOPED_TRACE(probe ? "probe" : "no probe");
        RecognitionBench bench;
        // Logging starts before recognition, so every read it makes is counted.
        bench.dosMachine.LogDiskette();
        bench.Recognise({probe, true});
        EXPECT_EQ(bench.result.kind, DiskKind::kNothing);
        EXPECT_EQ(bench.DisketteReads(), probe ? 3 + 5 : 3);
    }
}

// After a DOS disk is read, the copy holds its first kBootSectorCopySize bytes. After an empty
// drive, the same bytes are kept but with the signature replaced by 57h 06h.
TEST(RecognitionRules, TheBootSectorCopyHoldsTheLastReadOrTheMarker) {
    RecognitionBench bench;
    const std::vector<std::uint8_t> volume = ProgramDosVolume(6, 0x1234ABCD, "FIRST");
    bench.InsertRaw(volume);
    bench.Recognise();
    ASSERT_EQ(bench.result.kind, DiskKind::kDos);
    // The first sector and the first three bytes of the second.
    EXPECT_TRUE(std::equal(bench.result.bootSector.begin(), bench.result.bootSector.end(), volume.begin()));

    bench.Eject();
    bench.Recognise();
    EXPECT_EQ(bench.result.kind, DiskKind::kNothing);
    // The expected copy is built from the earlier disk's bytes, so a second read of the empty
    // drive must not have cleared the rest of the copy.
    std::vector<std::uint8_t> marked(volume.begin(), volume.begin() + kBootSectorCopySize);
    marked[disk_formats::kBootSignatureOffset] = 0x57;
    marked[disk_formats::kBootSignatureOffset + 1] = 0x06;
    EXPECT_TRUE(std::equal(bench.result.bootSector.begin(), bench.result.bootSector.end(), marked.begin()));
}

// A read that stops after the first sector must not take an earlier disk's sectors for this one's.
TEST(RecognitionRules, APartlyReadableFirstTrackIsNotTheMacintoshDiskReadBefore) {
    RecognitionBench bench;
    bench.InsertRaw(MacTemplateVolume());
    ASSERT_EQ(bench.Recognise(), 7);
    ASSERT_EQ(bench.result.kind, DiskKind::kMacintosh);

    floppy::Medium lone = FilledMedium(80, 18, 2, 0xF6);
    // Only sector 1 remains on cylinder 0, head 0, so reading the first track stops after its
    // first sector. The rest of the F6h disk no longer looks like the Macintosh volume read
    // before.
    lone.At(0, 0).sectors.resize(1);
    bench.InsertMedium(lone, "lone.dti");
    bench.Recognise();
    // If sectors cached from the earlier disk were reused, this would come out as Macintosh.
    EXPECT_EQ(bench.result.kind, DiskKind::kNonDos);
}

// Drive indices other than 0 find no drive, and after the bridge exits there is no engine; both
// give type 13 and kNothing.
TEST(RecognitionRules, NoDriveAndNoEngineRecogniseNothing) {
    RecognitionBench bench;
    bench.InsertRaw(ProgramDosVolume(6, 1, "DISK"));
    const RecognitionMachine machine{
        *bench.bridge, bench.dosMachine.bios().memory(), bench.dosMachine.dos(), {}};
    for (const int index : {-1, 1, 4}) {
        EXPECT_EQ(Recognise(machine, index, {true, true}, bench.sectorSize, bench.result), 13) << index;
        EXPECT_EQ(bench.result.kind, DiskKind::kNothing);
    }
    bench.bridge->Exit();
    EXPECT_EQ(Recognise(machine, 0, {true, true}, bench.sectorSize, bench.result), 13);
}

}  // namespace
}  // namespace duvo::recognition::test
