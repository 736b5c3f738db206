#include "platform/sound/alsa_output.h"

#include <alsa/asoundlib.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sound/audio_mapping.h"
#include "platform/sound/sound_driver.h"
#include "platform/sound/square_wave.h"

namespace duvo::sound {

namespace {

constexpr unsigned kLatencyMicroseconds = 100000;
constexpr int kMonoChannels = 1;
constexpr int kAllowResampling = 1;

// A missing or busy device is an ordinary silent cue, not something to print.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaOutput::AlsaOutput(std::string device) : device_(std::move(device)) {}

AlsaOutput::~AlsaOutput() {
    Close();
}

int AlsaOutput::Open() {
    if (pcm_) return kSoundDeviceNotAvailable;
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return kSoundDeviceNotAvailable;
    }
    // Opened without waiting; the tune itself is written waiting, to its end.
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, kMonoChannels, kSampleRate,
                           kAllowResampling, kLatencyMicroseconds) < 0) {
        snd_pcm_close(pcm);
        return kSoundDeviceNotAvailable;
    }
    pcm_ = pcm;
    return kSoundOk;
}

bool AlsaOutput::Play(std::span<const VoiceNote> notes) {
    if (!pcm_) return false;
    // After the drain of an earlier tune the device must be made ready again.
    if (snd_pcm_prepare(pcm_) < 0) return false;
    std::vector<std::int16_t> samples = RenderSquareWave(notes);
    std::size_t done = 0;
    while (done < samples.size()) {
        snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data() + done, samples.size() - done);
        if (written < 0) {
            // An underrun or a suspend is recovered; anything else ends the tune here.
            if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return false;
            continue;
        }
        done += static_cast<std::size_t>(written);
    }
    return snd_pcm_drain(pcm_) >= 0;
}

void AlsaOutput::Close() {
    if (!pcm_) return;
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

}  // namespace duvo::sound
