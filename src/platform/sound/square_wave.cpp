/*
 * Renders voice notes to 16-bit mono samples as square waves, using audio_mapping's pitches and
 * sample counts.
 */
#include "platform/sound/square_wave.h"

#include "platform/sound/audio_mapping.h"

namespace duvo::sound {

std::vector<std::int16_t> RenderSquareWave(std::span<const VoiceNote> notes) {
    std::vector<std::int16_t> samples;
    for (const VoiceNote& note : notes) {
        NoteSpan span = NoteSamples(note);
        double step = NoteFrequency(note.note) / kSampleRate;  // cycles a sample
        // The phase restarts at 0 for each note, so each tone begins on its high half.
        double phase = 0.0;
        for (std::size_t i = 0; i < span.sounding; ++i) {
            // Each cycle is high for its first half and low for its second half.
            samples.push_back(phase < 0.5 ? kSquareAmplitude : static_cast<std::int16_t>(-kSquareAmplitude));
            phase += step;
            if (phase >= 1.0) phase -= 1.0;
        }
        samples.insert(samples.end(), span.silent, 0);
    }
    return samples;
}

}  // namespace duvo::sound
