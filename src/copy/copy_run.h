#pragma once

#include <cstdio>
#include <string>

#include "app/program.h"
#include "copy/copy_tracks.h"
#include "copy/image_header.h"

namespace duvo::copy {

enum class CopyMode { kDiskToDisk, kDiskToFile, kFileToDisk };

// Where a phase leaves the copy.
enum class PhaseEnd {
    kGoOn,      // to the write phase
    kEnd,       // to the end of the copy (step E)
    kFinished,  // a disk to image file copy is complete: no message, no step E
};

// The log's checkpoints of a copy.
inline constexpr int kEventSourceRecognised = 2;
inline constexpr int kEventImageCreated = 3;
inline constexpr int kEventSourceLocked = 4;
inline constexpr int kEventImageClosed = 5;
inline constexpr int kEventSourceUnlocked = 6;
inline constexpr int kEventTargetRecognised = 7;
inline constexpr int kEventImageOpened = 8;
inline constexpr int kEventTargetLocked = 9;
inline constexpr int kEventMediaTypeSet = 10;
inline constexpr int kEventTargetPrepared = 11;
inline constexpr int kEventTracksWritten = 12;

// The template "c:\~dvo001.zdk" takes the letter of the "Via:" drive.
inline constexpr const char* kTemporaryImage = "c:\\~dvo001.zdk";

// One copy from "&Start copy" to its end: the choices it started with, the working geometry and the
// image it goes through.
struct CopyRun {
    app::Program& program;
    user::Dialog& box;  // the StatusBox
    CopyMode mode;
    bool advanced;  // the advanced box: a custom copy
    int source;     // indexes into the FloppyDriveTable
    int target;
    std::string imagePath;
    bool imageMade = false;  // the read phase created the image, so that the end may remove it
    ImageHeader geometry;

    void LogEvent(int n) { program.LogEvent(n); }
    // The error cue, then the message.
    void Error(const std::string& text);
    // Line `id` of the StatusBox.
    void Line(int id, const std::string& text);
    // "%d%% done" and the bar; a geometry of one cylinder shows 100.
    void ShowPercent(int cylinder);
    // The type line: the type's name, or "(%d tracks, %d sides)" for a custom geometry.
    void ShowType(bool custom);
    // The path as the action line shows it.
    std::string ShortPath() const;
    // The message for an image that cannot be created or opened: the user's file or the temporary one.
    std::string CannotOpenText() const;
    // A geometry whose track does not fit the TrackBuffer is refused with a message.
    bool TrackFits();
};

// printf into a string.
template <typename... Values>
std::string Printed(const char* pattern, Values... values) {
    const int length = std::snprintf(nullptr, 0, pattern, values...);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

PhaseEnd ReadPhase(CopyRun& run);
PhaseEnd WritePhase(CopyRun& run);

}  // namespace duvo::copy
