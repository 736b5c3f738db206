#pragma once

// DOS disks for the browsers, made at test time by mformat, mmd and mcopy.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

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

// Sets the month field of a root directory entry of a 1.44 meg image ("ODD     TXT").
bool SetRootEntryMonth(const std::filesystem::path& image, const std::string& entryName, int month);

// "1998-01-05 14:30" as the DOS browser shows it: " 1998-Jan-05  14:30".
std::string BrowserDate(const std::string& stamp);

}  // namespace duvo::browse::test
