#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace duvo::sound {

// The WAV files the capture writes: PCM, one channel, 16-bit samples at kSampleRate, a 44-byte
// header and nothing after the data.

// Larger files are not read.
inline constexpr std::uintmax_t kCaptureWavSizeLimit = 64u << 20;

enum class WavReadStatus {
    kOk,
    kMissing,        // no file, or an empty one: a capture starts it
    kNotCaptureWav,  // some other file, which a capture leaves alone
};

struct WavReadResult {
    WavReadStatus status = WavReadStatus::kMissing;
    std::vector<std::int16_t> samples;
};

WavReadResult ReadCaptureWav(const std::filesystem::path& file);

// Replaces the file atomically; false when it could not be written.
bool WriteCaptureWav(const std::filesystem::path& file, std::span<const std::int16_t> samples);

}  // namespace duvo::sound
