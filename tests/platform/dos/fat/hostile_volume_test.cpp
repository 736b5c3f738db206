// Damaged volumes: every walk is bounded, every damage gives a DOS error, and nothing is written
// where it does not belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/fat_table.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/fat/memory_sector_device.h"
#include "platform/dos/fat/sample_tree.h"
#include "platform/dos/fat/test_volumes.h"
#include "platform/dos/fat/volume_bytes.h"

namespace duvo::dos::fat::test {
namespace {

constexpr DirectoryName kAnyName = {'?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?'};
constexpr std::uint8_t kEverything = kAttributeHidden | kAttributeSystem | kAttributeDirectory;

Image SampleImage() {
    MemorySectorDevice device(MakeEmptyVolume(kLayout1440));
    FatVolume volume;
    EXPECT_EQ(volume.Mount(device), kDosOk);
    volume.SetClock(SampleDirectoryStamp);
    EXPECT_EQ(FillWithVolume(volume), kDosOk);
    return {device.image()};
}

// What each case does to the damaged volume, returning the first error it met.
DosError ReadWhole(FatVolume& volume, const std::string& dosPath) {
    FatFile file;
    if (const DosError error = volume.Open(ToPath(dosPath), OpenAccess::kRead, file)) return error;
    std::vector<std::uint8_t> bytes(file.size());
    std::uint32_t done = 0;
    return file.Read(bytes, done);
}

DosError ListWhole(FatVolume& volume, const std::string& dosPath) {
    FindState state;
    DirectoryEntry entry;
    DosError error = volume.FindFirst(ToPath(dosPath), kAnyName, kEverything, state, entry);
    while (error == kDosOk) error = volume.FindNext(state, entry);
    return error == kDosNoMoreFiles ? kDosOk : error;
}

struct DamageCase {
    const char* name;
    void (*damage)(Image&);
    DosError (*act)(FatVolume&);
    DosError expected;
    std::uint32_t unreadableSector = 0;  // 0: every sector reads
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

constexpr DamageCase kDamageCases[] = {
    // A chain that comes back to its first cluster.
    {"CyclicChain", [](Image& i) { i.SetFat(i.NthCluster("BIG.BIN", 5), i.FirstCluster("BIG.BIN")); },
     [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosGeneralFailure},
    // A cluster that names itself as the next.
    {"SelfLoop", [](Image& i) { i.SetFat(i.FirstCluster("README.TXT"), i.FirstCluster("README.TXT")); },
     [](FatVolume& v) { return ReadWhole(v, "README.TXT"); }, kDosGeneralFailure},
    // The next cluster beyond the last one of the volume.
    {"NextPastTheVolume", [](Image& i) { i.SetFat(i.FirstCluster("BIG.BIN"), 2848 + 2); },
     [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosGeneralFailure},
    // A reserved value (FF0h .. FF6h) in the middle of a chain.
    {"ReservedMark", [](Image& i) { i.SetFat(i.FirstCluster("BIG.BIN"), 0xFF3); },
     [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosGeneralFailure},
    // A bad-cluster mark in a chain.
    {"BadMarkInChain", [](Image& i) { i.SetFat(i.FirstCluster("BIG.BIN"), kClusterBad); },
     [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosGeneralFailure},
    // A free cluster in a chain.
    {"FreeInChain", [](Image& i) { i.SetFat(i.NthCluster("BIG.BIN", 2), 0); },
     [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosGeneralFailure},
    // Cluster 1 named as the next.
    {"ClusterOne", [](Image& i) { i.SetFat(i.FirstCluster("BIG.BIN"), 1); },
     [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosGeneralFailure},
    // An entry whose first cluster is past the volume.
    {"FirstClusterPastTheVolume", [](Image& i) { i.bytes[i.Entry("README.TXT") + 27] = 0x0F; },
     [](FatVolume& v) { return ReadWhole(v, "README.TXT"); }, kDosGeneralFailure},
    // A size larger than the chain holds: the bytes that are there cannot all be read.
    {"SizePastTheChain", [](Image& i) { i.bytes[i.Entry("README.TXT") + 30] = 0x01; },
     [](FatVolume& v) { return ReadWhole(v, "README.TXT"); }, kDosGeneralFailure},
    // A subdirectory whose clusters go round for ever.
    {"EndlessDirectory", [](Image& i) { i.SetFat(i.NthCluster("SUB", 1), i.FirstCluster("SUB")); },
     [](FatVolume& v) { return ListWhole(v, "SUB"); }, kDosGeneralFailure},
    // The same, met on the way to a deeper directory.
    {"EndlessDirectoryOnThePath", [](Image& i) { i.SetFat(i.NthCluster("SUB", 1), i.FirstCluster("SUB")); },
     [](FatVolume& v) { return ListWhole(v, "SUB/DEEP"); }, kDosGeneralFailure},
    // A subdirectory entry without a cluster: it must not stand for the root.
    {"DirectoryWithoutCluster",
     [](Image& i) {
         i.bytes[i.Entry("SUB") + 26] = 0;
         i.bytes[i.Entry("SUB") + 27] = 0;
     },
     [](FatVolume& v) { return ListWhole(v, "SUB"); }, kDosGeneralFailure},
    // A root directory of garbage that never says where it ends: the listing stops at its last slot.
    {"RootWithoutEnd",
     [](Image& i) {
         for (std::size_t at = kRoot1440At + 32 * 12; at < kRoot1440At + 224 * 32; ++at) i.bytes[at] = 'Z';
     },
     [](FatVolume& v) { return ListWhole(v, ""); }, kDosOk},
    // A medium shorter than its boot sector says: the device's own error, nothing read past it.
    {"MediumShorterThanTheVolume", [](Image& i) { i.bytes.resize(60 * 512); },
     [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosSectorNotFound},
    // The first FAT copy cannot be read: the second one serves.
    {"FirstFatUnreadable", [](Image&) {}, [](FatVolume& v) { return ReadWhole(v, "BIG.BIN"); }, kDosOk, 3},
};

class DamagedVolumeTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedVolumeTest, GivesADosErrorAndWritesNothing) {
    Image image = SampleImage();
    GetParam().damage(image);
    MemorySectorDevice device(image.bytes);
    if (GetParam().unreadableSector != 0) device.MakeUnreadable(GetParam().unreadableSector);
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);
    EXPECT_EQ(GetParam().act(volume), GetParam().expected);
    EXPECT_TRUE(device.writtenSectors().empty());
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedVolumeTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Deleting a file whose chain is damaged takes its entry away but frees none of its clusters:
// they may be another file's.
TEST(DamagedVolumeTest, DeletingADamagedChainFreesNothing) {
    Image image = SampleImage();
    image.SetFat(image.NthCluster("BIG.BIN", 5), image.FirstCluster("BIG.BIN"));
    MemorySectorDevice device(image.bytes);
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);
    FreeSpace before, after;
    ASSERT_EQ(volume.GetFreeSpace(before), kDosOk);
    ASSERT_EQ(volume.Delete(ToPath("BIG.BIN")), kDosOk);
    ASSERT_EQ(volume.GetFreeSpace(after), kDosOk);
    EXPECT_EQ(after.freeClusters, before.freeClusters);
    EXPECT_EQ(ReadWhole(volume, "BIG.BIN"), kDosFileNotFound);
}

// A file whose chain runs on into another file's clusters grows into clusters of its own.
TEST(DamagedVolumeTest, GrowingACrossLinkedFileLeavesTheOtherFileAlone) {
    Image image = SampleImage();
    const std::uint16_t readmeLast = image.FirstCluster("README.TXT") + 2;  // 1234 bytes: three clusters
    ASSERT_EQ(image.Fat(readmeLast), kClusterEndOfChain);
    const std::uint16_t bigSecond = image.NthCluster("BIG.BIN", 1);
    image.SetFat(readmeLast, bigSecond);
    MemorySectorDevice device(image.bytes);
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);

    FatFile file;
    ASSERT_EQ(volume.Open(ToPath("README.TXT"), OpenAccess::kReadWrite, file), kDosOk);
    file.Seek(file.size());
    const std::vector<std::uint8_t> more(2000, 0x5A);
    std::uint32_t done = 0;
    ASSERT_EQ(file.Write(more, done), kDosOk);
    EXPECT_EQ(done, more.size());
    ASSERT_EQ(file.Close(), kDosOk);

    for (std::uint16_t c = bigSecond; c < 0xFF8; c = image.Fat(c)) {
        const std::size_t at = image.ClusterAt(c);
        EXPECT_TRUE(
            std::equal(image.bytes.begin() + at, image.bytes.begin() + at + 512, device.image().begin() + at))
            << "cluster " << c << " of BIG.BIN changed";
    }
    EXPECT_EQ(ReadWhole(volume, "BIG.BIN"), kDosOk);
}

// Boot sectors no FAT12 volume can be read from; none may divide by zero or read past the device.
struct BootDamage {
    const char* name;
    std::size_t at;
    std::size_t width;  // bytes of the field, written little-endian
    std::uint32_t value;
    friend void PrintTo(const BootDamage& d, std::ostream* out) { *out << d.name; }
};

constexpr BootDamage kBootDamages[] = {
    {"ZeroBytesPerSector", 11, 2, 0},                // bytes per sector 0
    {"BytesPerSectorNotAPowerOfTwo", 11, 2, 500},    // 500
    {"BytesPerSectorTooLarge", 11, 2, 8192},         // 8192
    {"BytesPerSectorUnlikeTheDevice", 11, 2, 1024},  // 1024 on a 512-byte device
    {"ZeroSectorsPerCluster", 13, 1, 0},             // sectors per cluster 0
    {"SectorsPerClusterNotAPowerOfTwo", 13, 1, 3},   // 3
    {"ZeroReservedSectors", 14, 2, 0},               // no room for the boot sector
    {"ZeroFats", 16, 1, 0},                          // no FAT
    {"ZeroRootEntries", 17, 2, 0},                   // no root directory
    {"ZeroTotalSectors", 19, 2, 0},                  // 16-bit total 0 and 32-bit total 0
    {"ZeroSectorsPerFat", 22, 2, 0},                 // FATs of no sectors
    {"ZeroSectorsPerTrack", 24, 2, 0},               // sectors per track 0
    {"ZeroHeads", 26, 2, 0},                         // heads 0
    {"RootPastTheVolume", 17, 2, 0xFFFF},            // 65535 entries: 4096 sectors
    {"FatsPastTheVolume", 22, 2, 0xFFFF},            // 65535 sectors per FAT
    {"TooManyClustersForFat12", 19, 2, 0xFFFF},      // 65535 sectors of one cluster each
    {"EverythingZero", 11, 51, 0},                   // the whole parameter block
};

class BootDamageTest : public ::testing::TestWithParam<BootDamage> {};

TEST_P(BootDamageTest, RefusesToMount) {
    std::vector<std::uint8_t> image = MakeEmptyVolume(kLayout1440);
    for (std::size_t i = 0; i < GetParam().width; ++i) {
        image[GetParam().at + i] = static_cast<std::uint8_t>(i < 4 ? GetParam().value >> (8 * i) : 0);
    }
    MemorySectorDevice device(image);
    FatVolume volume;
    EXPECT_EQ(volume.Mount(device), kDosUnknownMedia);
    EXPECT_FALSE(volume.mounted());
    FreeSpace space;
    EXPECT_EQ(volume.GetFreeSpace(space), kDosNotReady);
    EXPECT_TRUE(device.writtenSectors().empty());
}

INSTANTIATE_TEST_SUITE_P(Boot, BootDamageTest, ::testing::ValuesIn(kBootDamages),
                         [](const ::testing::TestParamInfo<BootDamage>& info) { return info.param.name; });

// A FAT too short for the clusters the sizes promise: only the clusters it has entries for exist.
TEST(BootDamageTest, AShortFatLimitsTheClusters) {
    std::vector<std::uint8_t> image = MakeEmptyVolume(kLayout1440);
    image[22] = 2;  // two FAT sectors: 682 entries
    MemorySectorDevice device(image);
    FatVolume volume;
    ASSERT_EQ(volume.Mount(device), kDosOk);
    EXPECT_EQ(volume.parameters().clusterCount, 680u);
}

}  // namespace
}  // namespace duvo::dos::fat::test
