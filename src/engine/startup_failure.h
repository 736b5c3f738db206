#pragma once

#include <string_view>

namespace duvo::engine {

// What the shell shows when start-up fails: sound cue, then a message box with this text and
// caption and the error icon.
struct StartupFailure {
    std::string_view text;
    std::string_view caption;
    int soundCue;
};

inline constexpr std::string_view kStartupCaption = "DUVODisk v4.2";
inline constexpr int kStartupFailureCue = 8;

// The EngineArena could not be had.
inline constexpr StartupFailure kNoMemoryToRun = {
    "ERROR: Insufficient free memory or resources to run DUVODisk.\nClose some applications and try again.",
    kStartupCaption, kStartupFailureCue};

// The TrackBuffer could not be had.
inline constexpr StartupFailure kNoMemoryForBuffers = {
    "ERROR: Insufficient free resources to create disk buffers.\nClose some applications and try again.",
    kStartupCaption, kStartupFailureCue};

}  // namespace duvo::engine
