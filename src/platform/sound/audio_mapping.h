#pragma once

#include <cstddef>

#include "platform/sound/voice_note.h"

namespace duvo::sound {

// How a voice note becomes sound (docs/sound.md).
//
// Pitch: equal temperament in semitone steps with A = 440 Hz at note 46, so note 1 is the C three
// octaves below middle C (32.70 Hz), note 37 is middle C (261.63 Hz) and note 84 the B at 3951.07 Hz.
// The cues' notes: 35 is A#3 (233.08 Hz), 40 is D#4 (311.13 Hz), 50 is C#5 (554.37 Hz).
//
// Length: at the driver's default tempo of 120 quarter notes a minute a quarter note (length 4)
// lasts 0.5 s, an eighth 0.25 s, a sixteenth 0.125 s; a dot adds half the note, a second dot half of
// that. Notes are articulated as the driver's normal mode does: each sounds for 7/8 of its length
// and is silent for the rest, so that repeated notes stay apart.

inline constexpr int kSampleRate = 44100;  // samples a second, mono, 16-bit
inline constexpr int kDefaultTempo = 120;  // quarter notes a minute
inline constexpr int kA440Note = 46;

// The samples a note takes: the tone first, then the silence after it.
struct NoteSpan {
    std::size_t sounding = 0;
    std::size_t silent = 0;
};

// In Hz; 0 for a rest.
double NoteFrequency(int note);

NoteSpan NoteSamples(const VoiceNote& note);

}  // namespace duvo::sound
