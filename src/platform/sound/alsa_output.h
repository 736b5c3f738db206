#pragma once

#include <span>
#include <string>

#include "platform/sound/note_output.h"

// ALSA's own handle type, kept out of the system's code.
struct _snd_pcm;

namespace duvo::sound {

inline constexpr const char* kDefaultAlsaDevice = "default";

// Square waves on an ALSA playback device. The device is opened without waiting, so that no device,
// or one another program holds, fails at once and the cue stays silent; playing then waits for the
// last sample, as the old driver's callers did.
class AlsaOutput final : public NoteOutput {
  public:
    explicit AlsaOutput(std::string device);
    ~AlsaOutput() override;
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    int Open() override;
    bool Play(std::span<const VoiceNote> notes) override;
    void Close() override;

  private:
    std::string device_;
    _snd_pcm* pcm_ = nullptr;
};

}  // namespace duvo::sound
