/*
 * Maps a voice note to its pitch in Hz and to its sample counts at kSampleRate, which the
 * square-wave renderer uses for each note.
 */
#include "platform/sound/audio_mapping.h"

#include <cmath>

namespace duvo::sound {

namespace {

constexpr double kA440 = 440.0;
constexpr double kWholeNoteQuarters = 4.0;
constexpr double kSecondsAMinute = 60.0;
constexpr double kSoundingPart = 7.0 / 8.0;  // the driver's normal articulation

}  // namespace

double NoteFrequency(int note) {
    if (note == kRestNote) return 0.0;
    return kA440 * std::exp2((note - kA440Note) / 12.0);
}

NoteSpan NoteSamples(const VoiceNote& note) {
    double quarterSamples = kSampleRate * kSecondsAMinute / kDefaultTempo;
    double plain = quarterSamples * kWholeNoteQuarters / note.length;
    double dotted = plain * (2.0 - std::exp2(-note.dots));  // each dot adds half of the last addition
    // For an eighth with one dot, 22050 * 4 / 8 = 11025, times 1.5 is 16537.5, which rounds to
    // 16538 samples.
    auto total = static_cast<std::size_t>(std::lround(dotted));
    if (note.note == kRestNote) return {0, total};
    auto sounding = static_cast<std::size_t>(std::lround(dotted * kSoundingPart));
    // The silence is the remainder, so the two parts always add up to the rounded total.
    return {sounding, total - sounding};
}

}  // namespace duvo::sound
