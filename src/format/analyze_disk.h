#pragma once

#include "app/program.h"

namespace duvo::format {

inline constexpr int kEventAnalyzeRecognised = 2;

// What Analyze tells of a disk that has no directory to show.
namespace analyze_message {
inline constexpr const char* kNotRecognised = "ERROR: No disk in drive,\nor disk format not recognized.";
inline constexpr const char* kNonDos = "Disk was formatted as a non-DOS disk,\n %s bytes per sector.";
inline constexpr const char* kXdf = "Disk was formatted as an OS/2 XDF disk.";
}  // namespace analyze_message

// "Analyze disk": looks at the disk in the main dialog's current drive, the sector size probe
// included, and tells what it holds: a message, or the directory view of a DOS or Macintosh disk.
void AnalyzeDisk(app::Program& program);

}  // namespace duvo::format
