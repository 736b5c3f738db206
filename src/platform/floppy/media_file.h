#pragma once

#include <filesystem>
#include <string>

#include "platform/floppy/medium.h"

namespace duvo::floppy {

// Medium files: raw sector images (.img, .ima) for regular layouts, the track image (.dti) for
// everything the drives make, and ImageDisk archives (.imd) to share disks with other tools.

enum class MediaFileStatus {
    kOk,
    kCannotRead,        // missing, unreadable or not a regular file
    kUnknownRawSize,    // a raw image whose size matches no known geometry
    kCorrupt,           // a track image or ImageDisk file whose structure does not hold together
    kNewerVersion,      // a track image from a later version of the program
    kKindCannotHold,    // the file's kind cannot hold the disk, a track image can; nothing was written
    kCannotWrite,       // the file could not be written; the old one is untouched
    kChangedElsewhere,  // another program saved the file since it was read; it was not overwritten
};

struct MediaFileResult {
    MediaFileStatus status = MediaFileStatus::kOk;
    std::string message;  // for the user; empty when ok
    bool ok() const { return status == MediaFileStatus::kOk; }
};

inline constexpr const char* kTrackImageExtension = ".dti";
inline constexpr const char* kImageDiskExtension = ".imd";

enum class MediumFileKind { kRaw, kTrackImage, kImageDisk };

// True for the extensions of raw sector images (.img, .ima, .vfd, .flp, .dsk, any case).
bool IsRawImagePath(const std::filesystem::path& path);

// The kind a save writes: an existing file keeps its kind, known by its content (the track image or
// ImageDisk signature, or none: raw), whatever its name; a new file gets the kind its extension names,
// a track image for any extension that is neither a raw one nor .imd.
MediumFileKind KindToSave(const std::filesystem::path& path);

// The track image a disk moves to when its file's kind can no longer hold it: A.img -> A.dti.
std::filesystem::path TrackImagePathFor(const std::filesystem::path& rawPath);

// The refusal (kKindCannotHold) to keep a disk in `path`, a file of the kind `kindName` names ("raw
// image"), for the reason `why`; it names the track image to use instead.
MediaFileResult KindCannotHold(const std::string& kindName, const std::filesystem::path& path,
                               const std::string& why);

// Reads a file of any kind (a track image or ImageDisk file is known by its signature, whatever its
// name). Raw images and ImageDisk files do not say what the disk's coating takes, so their medium takes
// at least `coatingHint` (callers pass the highest density of the drive it goes into). When loading fails,
// `out` is left as it was: a disk is read whole or not at all.
MediaFileResult LoadMediumFile(const std::filesystem::path& path, Density coatingHint, Medium& out);

// Writes the medium atomically, in the kind KindToSave gives. A kind that cannot hold the layout is
// refused with kKindCannotHold and nothing is written: the disk must go to a new file.
MediaFileResult SaveMediumFile(const Medium& medium, const std::filesystem::path& path);

}  // namespace duvo::floppy
