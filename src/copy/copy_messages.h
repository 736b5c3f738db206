#pragma once

namespace duvo::copy {

// What the copy tells the user; every box has the caption "DUVODisk".
namespace copy_message {
inline constexpr const char* kCaption = "DUVODisk";
inline constexpr const char* kNotRecognisable =
    "Sorry, can't copy this disk.\nFormat was not recognizable or \nit was not formatted.\nTry the Advanced "
    "Copy feature.";
inline constexpr const char* kNonDos =
    "Sorry, can't copy this disk.\nIt was formatted as a non-DOS disk,\n512 bytes per sector.\nTry the "
    "Advanced Copy feature.";
inline constexpr const char* kXdf = "Sorry, can't copy this disk.\nIt was formatted as an OS/2 XDF disk.";
inline constexpr const char* kOverwrite = "WARNING: File %s already exists.\nDo you wish to overwrite it?";
inline constexpr const char* kNoSpace =
    "ERROR: Insufficient space on drive %c: to create disk image file-\n %lu bytes required; %lu free";
inline constexpr const char* kCannotOpenFile = "ERROR: Cannot open target file-\n %s";
inline constexpr const char* kCannotOpenTemporary =
    "ERROR: Cannot open temporary file ~dvo001.zdk\non specified drive.";
inline constexpr const char* kReadError =
    "ERROR: Unrecoverable read error on SOURCE disk.\n(error code %x on T:%d, H:%d, S:%d)";
inline constexpr const char* kReadInterrupted = "ERROR: Disk copying interrupted.";
inline constexpr const char* kNotValid = "ERROR: %s is not a valid disk image file.";
inline constexpr const char* kWriteProtected = "ERROR: Disk is write protected.";
inline constexpr const char* kTargetProblem = "ERROR: Problem with TARGET disk.\n(error code %x)";
inline constexpr const char* kWriteError =
    "ERROR: Unrecoverable write error on TARGET disk.\n(error code %x on T:%d, H:%d, S:%d)";
inline constexpr const char* kWriteInterrupted = "ERROR: Disk copying interrupted.\nCopy may not be usable.";
inline constexpr const char* kAnotherCopy = "Copy complete.\nMake another copy of this disk?";
// Left open by the system, decided here:
// a disk-to-disk copy needs a fixed disk for its temporary file;
inline constexpr const char* kNoViaDrive =
    "ERROR: No fixed disk is chosen in the \"Via:\" list\nfor the temporary image file.";
// one track of a custom geometry must fit the track buffer;
inline constexpr const char* kTrackTooLarge =
    "ERROR: One track of this geometry holds %lu bytes;\nthe track buffer holds %lu.";
// an image that ends before its last track stops the copy.
inline constexpr const char* kImageEnds = "ERROR: %s ends before its last track.\nCopy may not be usable.";
}  // namespace copy_message

}  // namespace duvo::copy
