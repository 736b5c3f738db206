#pragma once

// DOS disks for the browsers, made at test time by mformat, mmd and mcopy.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "recognition/recognition_result.h"
#include "support/program_fixture.h"

namespace duvo::browse::test {

struct MediaFile {
    std::string path;   // "SUB/INNER.TXT"
    std::size_t size;   // its bytes count up from the name's first letter
    std::string stamp;  // "1998-01-05 14:30", UTC
};

// A 1.44 meg image `name` in `folder` with the label, the directories (parents first) and the files;
// its path, or an empty path when a tool failed.
std::filesystem::path MakeDosImage(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& label, const std::vector<std::string>& directories,
                                   const std::vector<MediaFile>& files);

// Puts the image in drive A: (a 1.44 meg drive), starts the program and recognises the disk as
// Analyze would; it must be of `kind`.
::testing::AssertionResult StartWithDisk(duvo::test::ProgramFixture& fixture, const std::filesystem::path& image,
                                         recognition::DiskKind kind);

// Sets FAT entry `cluster` of a 1.44 meg image to `value`, in both FATs.
bool SetFatEntry(const std::filesystem::path& image, unsigned cluster, unsigned value);
// The first cluster of a root directory entry ("SUB        "), or 0 when there is none.
unsigned RootEntryCluster(const std::filesystem::path& image, const std::string& entryName);

// Fills root directory `directory` (made by mmd, "SUB        ") with `files` empty files F0000001.TXT,
// F0000002.TXT ..., then `directories` empty subdirectories D0000001, D0000002 ..., written straight
// into its cluster chain, which grows into the free clusters that follow its first one.
bool FillDirectory(const std::filesystem::path& image, const std::string& directory, unsigned files,
                   unsigned directories);

// Sets the month field of a root directory entry of a 1.44 meg image ("ODD     TXT").
bool SetRootEntryMonth(const std::filesystem::path& image, const std::string& entryName, int month);

// "1998-01-05 14:30" as the DOS browser shows it: " 1998-Jan-05  14:30".
std::string BrowserDate(const std::string& stamp);

}  // namespace duvo::browse::test
