#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/fat/directory_name.h"
#include "platform/drives/drive_letter.h"

namespace duvo::dos {

// A place on a drive: the drive (0 = A:) and the names from its root down.
struct DosPath {
    int drive = 0;
    std::vector<fat::DirectoryName> names;
};

// Each drive's current directory, from its root.
using CurrentDirectories = std::array<std::vector<fat::DirectoryName>, drives::kDriveLetterCount>;

// DOS keeps a drive's directory path in 64 bytes: the leading backslash and 62 more, then the end.
inline constexpr std::size_t kMaxDirectoryText = 63;

// Whether the first `levels` names fit DOS's current-directory text.
bool FitsDirectoryText(const std::vector<fat::DirectoryName>& names, std::size_t levels);

// Reads a DOS path the way DOS does: an optional drive letter ("A:"), then names separated by
// backslashes (or slashes); a leading one starts at the root, otherwise at the drive's current
// directory ("A:SUB", "A:.."). "." stays, ".." goes up, and going up from the root fails with
// kDosPathNotFound rather than leaving the drive. Every name must be an 8.3 name (the last one may
// be a pattern when `lastUse` says so); device names are refused with kDosAccessDenied. A path
// whose directory would not fit DOS's 64 bytes, and an empty one, are kDosPathNotFound. Whether the drive
// exists is the caller's to check.
DosError ParseDosPath(std::string_view text, int currentDrive, const CurrentDirectories& current,
                      NameUse lastUse, DosPath& out);

// "SUB\DIR" (no drive, no leading backslash): what function 47h gives for a current directory.
std::string DirectoryText(const std::vector<fat::DirectoryName>& names);

}  // namespace duvo::dos
