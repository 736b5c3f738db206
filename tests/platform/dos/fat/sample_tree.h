#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/api/dos_timestamp.h"
#include "platform/dos/fat/directory_name.h"
#include "platform/dos/fat/fat_volume.h"

namespace duvo::dos::fat::test {

// The files, directories and label the oracle tests put on a volume, through mtools or through
// our driver, and then expect both to see.
struct SampleFile {
    std::string path;  // DOS path from the root, '/' between levels: "SUB/NESTED.TXT"
    std::uint32_t size;
    std::uint8_t attributes;  // read-only, hidden, system; archive is always set
    DosTimestamp stamp;
};

std::vector<std::string> SampleDirectories();  // parents before children
std::vector<SampleFile> SampleFiles();         // SUB holds enough of them to need a second cluster
inline constexpr char kSampleLabel[] = "TEST DISK";
inline constexpr char kSampleLabelEntry[] = "TEST DISK  ";  // as the root directory holds it
DosTimestamp SampleDirectoryStamp();

// The bytes of a sample file, different for every file.
std::string SampleBytes(const SampleFile& file);

// The moment a packed stamp stands for, read as UTC.
std::time_t ToUnixTime(DosTimestamp stamp);

// "SUB/NESTED.TXT" as directory-form names; "" is the root.
std::vector<DirectoryName> ToPath(const std::string& dosPath);
// "README  TXT" -> "README.TXT"
std::string ToDisplayName(const DirectoryName& name);

// Fills an image file through mtools (mmd, mcopy -m, mattrib, mlabel); false when a tool fails.
bool FillWithMtools(const std::string& image, const std::string& folder);
// Fills a mounted volume through our driver, as DOS programs would.
DosError FillWithVolume(FatVolume& volume);

}  // namespace duvo::dos::fat::test
