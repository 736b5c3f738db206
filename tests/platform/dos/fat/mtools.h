#pragma once

#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace duvo::dos::fat::test {

// A command's exit code and everything it printed.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};
ToolRun RunTool(const std::string& command);

// Makes mtools take any image file, whatever its geometry, and dates read and written in UTC.
void PrepareToolEnvironment();

// One line of `mdir -a`, with the attribute letters `mattrib` gives the entry (in the order A S H R).
struct ListedEntry {
    std::string name;       // "README", "."
    std::string extension;  // "TXT", ""
    bool directory = false;
    std::uint32_t size = 0;
    std::string stamp;  // "1998-01-05 14:30"
    std::string attributes;
    friend bool operator==(const ListedEntry&, const ListedEntry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ListedEntry& e) {
        return out << e.name << '.' << e.extension << (e.directory ? " <DIR> " : " ") << e.size << ' '
                   << e.stamp << ' ' << e.attributes;
    }
};

// mtools' view of an image file. `directory` is a DOS path such as "" (the root) or "SUB/DEEP".
std::vector<ListedEntry> MtoolsListing(const std::string& image, const std::string& directory);
std::string MtoolsLabel(const std::string& image);   // 11 characters, or "" with no label
std::string MtoolsSerial(const std::string& image);  // "1A2B-3C4D"
std::uint64_t MtoolsFreeBytes(const std::string& image);

// A file copied out by mcopy -m: its bytes and its modification time (UTC, as mtools set it).
struct CopiedFile {
    bool ok = false;
    std::string bytes;
    std::time_t modified = 0;
};
CopiedFile MtoolsCopyOut(const std::string& image, const std::string& dosPath, const std::string& folder);

// fsck.fat -n: whether it finds nothing wrong, and what it said.
ToolRun FsckCheck(const std::string& image);

}  // namespace duvo::dos::fat::test
