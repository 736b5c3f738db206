#pragma once

#include <filesystem>
#include <string>

#include "platform/floppy/medium.h"

namespace duvo::floppy {

// Medium files: raw sector images (.img, .ima) for regular layouts, and the track image (.dti)
// for everything a raw image cannot hold.

enum class MediaFileStatus {
    kOk,
    kCannotRead,        // missing, unreadable or not a regular file
    kUnknownRawSize,    // a raw image whose size matches no known geometry
    kCorrupt,           // a track image whose structure does not hold together
    kNewerVersion,      // a track image from a later version of the program
    kRawCannotHold,     // the layout needs a track image; nothing was written
    kCannotWrite,       // the file could not be written; the old one is untouched
    kChangedElsewhere,  // another program saved the file since it was read; it was not overwritten
};

struct MediaFileResult {
    MediaFileStatus status = MediaFileStatus::kOk;
    std::string message;  // for the user; empty when ok
    bool ok() const { return status == MediaFileStatus::kOk; }
};

inline constexpr const char* kTrackImageExtension = ".dti";

enum class MediumFileKind { kRaw, kTrackImage };

// True for the extensions of raw sector images (.img, .ima, .vfd, .flp, .dsk, any case).
bool IsRawImagePath(const std::filesystem::path& path);

// The kind a save writes: an existing file keeps its kind, known by its content (the track image
// signature, or none: raw), whatever its name; a new file gets the kind its extension names, a track
// image for any extension that is not a raw one.
MediumFileKind KindToSave(const std::filesystem::path& path);

// The track image a raw image's disk moves to when raw can no longer hold it: A.img -> A.dti.
std::filesystem::path TrackImagePathFor(const std::filesystem::path& rawPath);

// Reads either kind of file (a track image is known by its signature, whatever its name). A raw
// image does not say what the disk's coating takes, so its medium takes at least `coatingHint`
// (callers pass the highest density of the drive it goes into). When loading fails, `out` is left
// as it was: a disk is read whole or not at all.
MediaFileResult LoadMediumFile(const std::filesystem::path& path, Density coatingHint, Medium& out);

// Writes the medium atomically, in the kind KindToSave gives. A raw image that cannot hold the layout
// is refused with kRawCannotHold and nothing is written: the disk must go to a new file.
MediaFileResult SaveMediumFile(const Medium& medium, const std::filesystem::path& path);

}  // namespace duvo::floppy
