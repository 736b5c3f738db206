#include "app/sound_cue.h"

#include <span>

#include "platform/sound/voice_note.h"

namespace duvo::app {

namespace {

constexpr int kCueVoice = 1;
constexpr int kCueQueueBytes = 30;

using sound::VoiceNote;

// (note, reciprocal length, dots)
constexpr VoiceNote kErrorTune[] = {{35, 8, 1}, {40, 8, 0}, {50, 16, 0}};
constexpr VoiceNote kWarningTune[] = {{50, 16, 0}, {40, 8, 0}};
constexpr VoiceNote kDoneTune[] = {{50, 16, 0}, {50, 16, 0}, {50, 16, 0}};

struct CueTune {
    int cue;
    bool always;  // sounds whatever `Beep` says; otherwise only when n AND `Beep` equals `cue`
    std::span<const VoiceNote> notes;
};

// In the order the cue tests them, each test on its own.
constexpr CueTune kCueTunes[] = {
    {kCueStartupFailure, true, kErrorTune},  // start-up failure: the error tune, always
    {kCueError, false, kErrorTune},          // error
    {kCueWarning, false, kWarningTune},      // warning
    {kCueDone, false, kDoneTune},            // done
};

}  // namespace

void SoundCue(int n, int beep, sound::SoundDriver& voices) {
    if (voices.OpenSound() <= 0) return;
    voices.SetVoiceQueueSize(kCueVoice, kCueQueueBytes);
    for (const CueTune& tune : kCueTunes) {
        bool sounds = tune.always ? n == tune.cue : (n & beep) == tune.cue;
        if (!sounds) continue;
        for (const VoiceNote& note : tune.notes)
            voices.SetVoiceNote(kCueVoice, note.note, note.length, note.dots);
    }
    voices.StartSound();
    // The caller goes on only when the tune has ended.
    while (voices.CountVoiceNotes(kCueVoice) > 0) {
    }
    voices.StopSound();
    voices.CloseSound();
}

}  // namespace duvo::app
