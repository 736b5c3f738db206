/*
 * Turns the sound variable's text into a setting, and a setting into a voice driver over the
 * matching note output. CurrentSoundSetting reads the process environment and passes the text to
 * ParseSoundSetting. MakeSoundDriver then picks the output by the setting's kind.
 */
#include "platform/sound/sound_setting.h"

#include <cstdlib>
#include <utility>

#include "platform/sound/alsa_output.h"
#include "platform/sound/voice_note_driver.h"
#include "platform/sound/wav_capture_output.h"

namespace duvo::sound {

namespace {

constexpr std::string_view kAlsaWord = "alsa";
constexpr std::string_view kAlsaPrefix = "alsa:";
constexpr std::string_view kCapturePrefix = "capture:";
constexpr std::string_view kTranscriptWord = "transcript";
constexpr std::string_view kOffWord = "off";

}  // namespace

SoundSetting ParseSoundSetting(std::string_view value) {
    // An unset variable reaches this point as an empty string, so it also gets the default device.
    if (value.empty() || value == kAlsaWord) return {SoundOutputKind::kAlsa, kDefaultAlsaDevice};
    if (value.starts_with(kAlsaPrefix)) {
        std::string_view device = value.substr(kAlsaPrefix.size());
        // "alsa:" with nothing after it names the default device.
        return {SoundOutputKind::kAlsa, std::string(device.empty() ? kDefaultAlsaDevice : device)};
    }
    // "capture:" without a file name falls through and ends up unrecognised.
    if (value.starts_with(kCapturePrefix) && value.size() > kCapturePrefix.size()) {
        return {SoundOutputKind::kCapture, std::string(value.substr(kCapturePrefix.size()))};
    }
    if (value == kTranscriptWord) return {SoundOutputKind::kTranscript, {}};
    if (value == kOffWord) return {SoundOutputKind::kOff, {}};
    // Unrecognised values are silent like "off", but they carry recognised = false.
    return {SoundOutputKind::kOff, {}, false};
}

SoundSetting CurrentSoundSetting() {
    const char* value = std::getenv(kSoundVariable);
    return ParseSoundSetting(value ? value : "");
}

std::unique_ptr<SoundDriver> MakeSoundDriver(const SoundSetting& setting, NoteSink transcript) {
    std::unique_ptr<NoteOutput> output;
    switch (setting.kind) {
        case SoundOutputKind::kAlsa:
            output = std::make_unique<AlsaOutput>(setting.argument);
            break;
        case SoundOutputKind::kCapture:
            output = std::make_unique<WavCaptureOutput>(setting.argument);
            break;
        case SoundOutputKind::kTranscript:
            output = std::make_unique<TranscriptOutput>(std::move(transcript));
            break;
        // kOff leaves the output empty, and a VoiceNoteDriver is still made over it.
        case SoundOutputKind::kOff:
            break;
    }
    return std::make_unique<VoiceNoteDriver>(std::move(output));
}

}  // namespace duvo::sound
