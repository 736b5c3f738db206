#pragma once

#include <string>

namespace duvo::app {
class Program;
}

namespace duvo::format {

// What the format driver tells the user; every message has the caption "DUVODisk" and the error icon.
namespace format_message {
inline constexpr const char* kCaption = "DUVODisk";
inline constexpr const char* kNotFormatted = "ERROR: Disk was not formatted,\nor unrecognizable format.";
inline constexpr const char* kDriveNotReady = "ERROR: Drive not ready.";
inline constexpr const char* kNotDosOrMac = "ERROR: Not a DOS or Macintosh disk.\nCannot quick format.";
inline constexpr const char* kWriteProtected = "ERROR: Disk is write protected.";
inline constexpr const char* kTargetProblem = "ERROR: Problem with TARGET disk.\n(error code %x)";
inline constexpr const char* kInterrupted = "ERROR: Disk formatting interrupted.\nDisk will not be usable";
inline constexpr const char* kUnrecoverable =
    "ERROR: Unrecoverable formatting error.\nDisk will not be usable";
// A track of the system area (boot sector, FATs and root directory, or the Macintosh volume's
// structures) that never read back: no volume can be laid over it.
inline constexpr const char* kSystemAreaDamaged =
    "ERROR: The system area of the disk is damaged.\nDisk will not be usable";
// A cylinder count the type's FAT cannot describe: the volume would be damaged from the start.
inline constexpr const char* kTooManyCylinders =
    "ERROR: %d cylinders are too many for %s.\nIts FAT cannot describe every cluster.";
// A quick format of a disk whose boot sector gives no cylinder count this program can lay down.
inline constexpr const char* kNoCylinderCount =
    "ERROR: The disk's boot sector gives no usable cylinder count.\nCannot quick format.";
// A quick format of a disk whose boot sector describes a track or a size the format would not write.
inline constexpr const char* kOtherLayout =
    "ERROR: The disk's boot sector describes %d sectors per track on %d heads, not the layout of %s.\n"
    "Cannot quick format: use a full format.";
inline constexpr const char* kDiskTooSmall =
    "ERROR: The disk does not hold the %d cylinders its boot sector claims.\n"
    "Cannot quick format: use a full format.";
}  // namespace format_message

// kTargetProblem with the status in hexadecimal.
std::string TargetProblemText(unsigned status);
// kTooManyCylinders for a type.
std::string TooManyCylindersText(int cylinders, const char* typeName);
std::string OtherLayoutText(int sectorsPerTrack, int heads, const char* typeName);
std::string DiskTooSmallText(int cylinders);

// The error cue, then `text` in the driver's message box.
void FormatError(app::Program& program, const std::string& text);

}  // namespace duvo::format
