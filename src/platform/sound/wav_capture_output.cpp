/*
 * Turns notes into square-wave samples and appends them to a WAV capture file, using the wav_file
 * reader and writer.
 */
#include "platform/sound/wav_capture_output.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sound/sound_driver.h"
#include "platform/sound/square_wave.h"
#include "platform/sound/wav_file.h"

namespace duvo::sound {

WavCaptureOutput::WavCaptureOutput(std::filesystem::path file) : file_(std::move(file)) {}

int WavCaptureOutput::Open() {
    return ReadCaptureWav(file_).status == WavReadStatus::kNotCaptureWav ? kSoundDeviceNotAvailable
                                                                         : kSoundOk;
}

bool WavCaptureOutput::Play(std::span<const VoiceNote> notes) {
    // Reads the whole file, adds the new tune after the samples already there, and rewrites the
    // file. A missing or empty file reads as no samples.
    WavReadResult captured = ReadCaptureWav(file_);
    if (captured.status == WavReadStatus::kNotCaptureWav) return false;
    std::vector<std::int16_t> tune = RenderSquareWave(notes);
    captured.samples.insert(captured.samples.end(), tune.begin(), tune.end());
    return WriteCaptureWav(file_, captured.samples);
}

}  // namespace duvo::sound
