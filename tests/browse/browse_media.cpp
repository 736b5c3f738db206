/*
 * Builds and alters 1.44 meg FAT12 disk images for the browser tests. MakeDosImage runs the mtools
 * commands that make the image, its directories and its files with set contents and stamps. The
 * byte-level helpers then edit that image in place at fixed FAT12 offsets: FindRootEntry scans the
 * root directory, SetFatEntry rewrites a cluster's entry in both FATs, FillDirectory grows a
 * directory's cluster chain and writes entries into it, and SetRootEntryMonth changes one date
 * field. StartWithDisk puts the image in drive A:, starts the fixture's program and checks how the
 * disk was recognised.
 */
#include "browse/browse_media.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/recognise_disk.h"
#include "disk_formats/hfs_month_abbreviations.h"
#include "platform/drives/drive_map.h"
#include "platform/dos/fat/mtools.h"

namespace duvo::browse::test {

namespace {

namespace mtools = dos::fat::test;

// Sector 19 follows the boot sector and the two nine-sector FATs at sectors 1 and 10.
constexpr std::size_t kRootDirectoryOffset = 19 * 512;  // of a 1.44 meg FAT12 volume
constexpr std::size_t kRootEntries = 224;
constexpr std::size_t kEntryBytes = 32;
// Offsets inside a 32-byte entry: the date word is at 24 and the first-cluster word at 26, both
// little-endian.
constexpr std::size_t kDateOffset = 24;
constexpr std::size_t kClusterOffset = 26;
constexpr std::size_t kFatOffsets[] = {1 * 512, 10 * 512};  // the two FATs

// The root directory entry named `entryName` (11 characters), or false.
bool FindRootEntry(std::fstream& file, const std::string& entryName, std::size_t& at, char (&entry)[kEntryBytes]) {
    // entryName must be the padded 8+3 form without a dot, such as "ODD     TXT", since it is
    // compared with the raw 11 name bytes.
    for (std::size_t i = 0; i < kRootEntries; ++i) {
        at = kRootDirectoryOffset + i * kEntryBytes;
        file.seekg(static_cast<std::streamoff>(at));
        // A failed read ends the search with false; at is left at the slot that failed.
        if (!file.read(entry, kEntryBytes)) return false;
        if (std::string(entry, 11) == entryName) return true;
    }
    return false;
}

std::string Quote(const std::string& text) {
    // Wraps each argument in single quotes on the command lines built below.
    return "'" + text + "'";
}

}  // namespace

std::filesystem::path MakeDosImage(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& label, const std::vector<std::string>& directories,
                                   const std::vector<MediaFile>& files) {
    mtools::PrepareToolEnvironment();
    const std::string image = (folder / name).string();
    // Any earlier image of this name is removed before mformat makes a new one.
    std::filesystem::remove(image);
    // -C creates the image file, -f 1440 gives the 1440 k format and -v the label; any tool
    // failure returns an empty path.
    if (mtools::RunTool("mformat -i " + Quote(image) + " -C -f 1440 -v " + Quote(label) + " ::").exitCode != 0)
        return {};
    // mmd makes one level per call, so directories must list parents before their children.
    for (const std::string& directory : directories) {
        if (mtools::RunTool("mmd -i " + Quote(image) + " " + Quote("::/" + directory)).exitCode != 0) return {};
    }
    const std::string host = (folder / "content").string();
    for (const MediaFile& file : files) {
        std::string bytes(file.size, '\0');
        // Each byte counts up from the path's first character: "README.TXT" with 3 bytes gets
        // "RST"; the char wraps past its range.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(file.path[0] + i);
        // One host file is reused for every file and truncated each time.
        std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
        // touch sets the host file's time to the stamp read as UTC, and mcopy -m keeps that time
        // on the copy; these are the dates the browser tests expect.
        if (mtools::RunTool("touch -d " + Quote(file.stamp + " UTC") + " " + Quote(host)).exitCode != 0 ||
            mtools::RunTool("mcopy -m -i " + Quote(image) + " " + Quote(host) + " " + Quote("::/" + file.path))
                    .exitCode != 0)
            return {};
    }
    return image;
}

::testing::AssertionResult StartWithDisk(duvo::test::ProgramFixture& fixture, const std::filesystem::path& image,
                                         recognition::DiskKind kind) {
    std::filesystem::create_directories(fixture.home / "drive_c");
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(fixture.home.path());
    // A: is removed and added again as a 1440 drive before the image is inserted; FlushAll
    // returning anything counts as a failure.
    if (!loaded.map.Remove('A').ok() || !loaded.map.AddFloppy('A', floppy::DriveKind::k1440).ok() ||
        !loaded.map.Insert('A', image).ok() || !loaded.map.FlushAll().empty())
        return ::testing::AssertionFailure() << "drive A: cannot take " << image;
    if (!fixture.Start()) return ::testing::AssertionFailure() << "the program did not start";
    int sectorSize = 2;
    // RecogniseDisk fills program->recognition, which is then compared with kind.
    app::RecogniseDisk(*fixture.program, 0, {}, sectorSize);
    if (fixture.program->recognition.kind != kind)
        return ::testing::AssertionFailure() << "recognised as kind " << static_cast<int>(fixture.program->recognition.kind);
    return ::testing::AssertionSuccess();
}

bool SetFatEntry(const std::filesystem::path& image, unsigned cluster, unsigned value) {
    std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
    // FAT12: two entries in three bytes.
    const std::size_t pair = cluster / 2 * 3;
    for (std::size_t fat : kFatOffsets) {
        unsigned char bytes[3];
        file.seekg(static_cast<std::streamoff>(fat + pair));
        if (!file.read(reinterpret_cast<char*>(bytes), 3)) return false;
        // The three bytes are read as one 24-bit little-endian number: an even cluster is the low
        // 12 bits and an odd cluster the high 12.
        unsigned both = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
        // value is taken as a 12-bit FAT12 entry, such as 0xFFF for the end of a chain.
        both = cluster % 2 == 0 ? (both & 0xFFF000u) | value : (both & 0x000FFFu) | value << 12;
        const char written[3] = {static_cast<char>(both & 0xFF), static_cast<char>(both >> 8 & 0xFF),
                                 static_cast<char>(both >> 16)};
        // The entry is written back in the same place, and the loop repeats this for the second
        // FAT so both FATs agree.
        file.seekp(static_cast<std::streamoff>(fat + pair));
        if (!file.write(written, 3)) return false;
    }
    return true;
}

unsigned RootEntryCluster(const std::filesystem::path& image, const std::string& entryName) {
    std::fstream file(image, std::ios::binary | std::ios::in);
    std::size_t at = 0;
    char entry[kEntryBytes];
    if (!FindRootEntry(file, entryName, at, entry)) return 0;
    // Bytes 26 and 27 little-endian: 0x05, 0x00 gives cluster 5.
    return static_cast<unsigned char>(entry[kClusterOffset]) | static_cast<unsigned char>(entry[kClusterOffset + 1]) << 8;
}

bool FillDirectory(const std::filesystem::path& image, const std::string& directory, unsigned files,
                   unsigned directories) {
    // 33 = 19 + 224 × 32 / 512, the sector after the fourteen root directory sectors.
    constexpr std::size_t kDataOffset = 33 * 512;  // cluster 2; one sector a cluster
    constexpr std::size_t kKept = 2;               // "." and ".."
    const unsigned first = RootEntryCluster(image, directory);
    if (first == 0) return false;
    const unsigned count = files + directories;
    const std::size_t entries = kKept + count;
    // Rounds up to whole sectors: 20 files and no directories give 22 entries, 704 bytes, 2
    // clusters.
    const unsigned clusters = static_cast<unsigned>((entries * kEntryBytes + 511) / 512);
    for (unsigned i = 0; i < clusters; ++i) {
        // The chain links first, first+1, … in order, and the last cluster gets 0xFFF; it takes
        // the clusters right after first, expected to be free.
        if (!SetFatEntry(image, first + i, i + 1 == clusters ? 0xFFF : first + i + 1)) return false;
    }
    // Each subdirectory is the same empty one, in the cluster after the chain: "." and "..".
    const unsigned empty = first + clusters;
    // The shared empty subdirectory is one cluster that ends its own chain.
    if (!SetFatEntry(image, empty, 0xFFF)) return false;
    std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
    const auto entryAt = [&](unsigned cluster, std::size_t slot) {
        // Cluster 2 is the first data cluster, so cluster c starts at 33 × 512 + (c − 2) × 512.
        return static_cast<std::streamoff>(kDataOffset + (cluster - 2) * 512 + slot * kEntryBytes);
    };
    const auto write = [&](std::streamoff at, const char* name, std::uint8_t attributes, unsigned cluster) {
        char entry[kEntryBytes] = {};
        std::memcpy(entry, name, 11);
        // Byte 11 holds the attribute bits: 0x20 (archive) for files and 0x10 (directory) for
        // subdirectories.
        entry[11] = static_cast<char>(attributes);
        entry[kDateOffset] = 0x25;  // 1998-01-05
        entry[kDateOffset + 1] = 0x24;
        // The first cluster is stored little-endian at bytes 26 and 27.
        entry[kClusterOffset] = static_cast<char>(cluster & 0xFF);
        entry[kClusterOffset + 1] = static_cast<char>(cluster >> 8);
        file.seekp(at);
        return static_cast<bool>(file.write(entry, kEntryBytes));
    };
    char name[16];
    for (unsigned i = 0; i < count; ++i) {
        const bool isFile = i < files;
        // The names are 11 bytes with no dot: file 1 is "F0000001TXT" and directory 1 is "D0000001
        // ". snprintf's terminator lands in the twelfth byte, and write copies only 11.
        std::snprintf(name, sizeof name, isFile ? "F%07uTXT" : "D%07u   ", (isFile ? i : i - files) + 1);
        // Files get cluster 0 as empty files, and every directory entry points at the same empty
        // cluster.
        if (!write(entryAt(first, kKept + i), name, isFile ? 0x20 : 0x10, isFile ? 0 : empty)) return false;
    }
    // "." points at its own cluster and ".." back at the filled directory.
    if (!write(entryAt(empty, 0), ".          ", 0x10, empty) || !write(entryAt(empty, 1), "..         ", 0x10, first))
        return false;
    // The rest of each last cluster ends its directory.
    const std::string zeros(512, '\0');
    // The first zeroed entry after the last one ends the listing; with 22 entries in 2 clusters,
    // 1024 − 704 = 320 bytes are zeroed.
    file.seekp(entryAt(first, entries));
    file.write(zeros.data(), static_cast<std::streamsize>(clusters * 512 - entries * kEntryBytes));
    // The empty directory's cluster is zeroed after its two entries: 512 − 64 = 448 bytes.
    file.seekp(entryAt(empty, 2));
    return static_cast<bool>(file.write(zeros.data(), 512 - 2 * kEntryBytes));
}

bool SetRootEntryMonth(const std::filesystem::path& image, const std::string& entryName, int month) {
    std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
    std::size_t at = 0;
    char entry[kEntryBytes];
    if (!FindRootEntry(file, entryName, at, entry)) return false;
    unsigned date = static_cast<unsigned char>(entry[kDateOffset]) |
                    static_cast<unsigned char>(entry[kDateOffset + 1]) << 8;
    // The month is bits 5 to 8 of the DOS date (mask 0x01E0), so month is expected in 0 to 15.
    // Month 13 gives 13 << 5 = 0x1A0, which no real date has.
    date = (date & ~0x01E0u) | static_cast<unsigned>(month) << 5;
    const char bytes[2] = {static_cast<char>(date & 0xFF), static_cast<char>(date >> 8)};
    file.seekp(static_cast<std::streamoff>(at + kDateOffset));
    return static_cast<bool>(file.write(bytes, 2));
}

std::string BrowserDate(const std::string& stamp) {
    // Fields are cut by position, so the stamp must be "YYYY-MM-DD HH:MM": "1998-01-05 14:30"
    // gives month 1 and " 1998-Jan-05  14:30".
    const int month = std::stoi(stamp.substr(5, 2));
    return " " + stamp.substr(0, 4) + "-" + disk_formats::MonthAbbreviation(month) + "-" + stamp.substr(8, 2) +
           "  " + stamp.substr(11, 5);
}

}  // namespace duvo::browse::test
