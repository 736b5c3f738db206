#include "platform/sound/audio_mapping.h"

#include <gtest/gtest.h>

namespace duvo::sound {
namespace {

struct PitchCase {
    int note;
    double hertz;
};

// The pitches docs/sound.md states.
constexpr PitchCase kPitches[] = {
    {1, 32.703},     // the lowest C
    {35, 233.082},   // A#3, the cues' low note
    {37, 261.626},   // middle C
    {40, 311.127},   // D#4
    {46, 440.000},   // A 440
    {50, 554.365},   // C#5, the cues' high note
    {84, 3951.066},  // the highest B
    {0, 0.0},        // a rest
};

TEST(AudioMappingTest, NotesAreSemitonesWithA440AtNote46) {
    for (const PitchCase& c : kPitches) EXPECT_NEAR(NoteFrequency(c.note), c.hertz, 0.001) << c.note;
}

struct LengthCase {
    VoiceNote note;
    double seconds;  // the whole span: tone and the gap after it
};

constexpr LengthCase kLengths[] = {
    {{46, 4, 0}, 0.5},       // a quarter note at tempo 120
    {{46, 8, 0}, 0.25},      // an eighth
    {{35, 8, 1}, 0.375},     // a dotted eighth, as in the error tune
    {{50, 16, 0}, 0.125},    // a sixteenth
    {{46, 1, 0}, 2.0},       // a whole note
    {{46, 4, 2}, 0.875},     // the second dot adds half of the first
    {{46, 64, 0}, 0.03125},  // the shortest
};

TEST(AudioMappingTest, LengthsFollowTheDefaultTempoAndNotesSoundSevenEighths) {
    for (const LengthCase& c : kLengths) {
        NoteSpan span = NoteSamples(c.note);
        EXPECT_NEAR(static_cast<double>(span.sounding + span.silent) / kSampleRate, c.seconds,
                    1.0 / kSampleRate)
            << c.note.length << " dots " << c.note.dots;
        EXPECT_NEAR(static_cast<double>(span.sounding) / kSampleRate, c.seconds * 7 / 8, 1.0 / kSampleRate);
        EXPECT_GT(span.silent, 0u) << "repeated notes must stay apart";
    }
}

TEST(AudioMappingTest, ARestIsSilentForItsWholeLength) {
    NoteSpan span = NoteSamples({kRestNote, 8, 0});
    EXPECT_EQ(span.sounding, 0u);
    EXPECT_EQ(span.silent, static_cast<std::size_t>(kSampleRate / 4));
}

}  // namespace
}  // namespace duvo::sound
