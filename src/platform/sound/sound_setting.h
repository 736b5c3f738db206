#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/sound/sound_driver.h"
#include "platform/sound/transcript_output.h"

namespace duvo::sound {

// The environment variable that says where the cues go (docs/sound.md):
//   unset, "" or "alsa"  the default ALSA device        "alsa:NAME"     the ALSA device NAME
//   "capture:FILE"       added to the WAV file FILE     "transcript"    the program's transcript
//   "off"                silent
// Any other value is silent too.
inline constexpr const char* kSoundVariable = "DUVO_SOUND";

enum class SoundOutputKind { kAlsa, kCapture, kTranscript, kOff };

struct SoundSetting {
    SoundOutputKind kind = SoundOutputKind::kAlsa;
    std::string argument;    // the ALSA device or the WAV file
    bool recognised = true;  // false for a value the list above does not have
};

SoundSetting ParseSoundSetting(std::string_view value);

// The setting of this process.
SoundSetting CurrentSoundSetting();

// The voice interface the setting asks for; `transcript` receives the notes when it asks for the
// transcript (without a sink that is silent).
std::unique_ptr<SoundDriver> MakeSoundDriver(const SoundSetting& setting, NoteSink transcript);

}  // namespace duvo::sound
