#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/voice_note.h"

namespace duvo::sound {

// Loud enough to hear, far from clipping.
inline constexpr std::int16_t kSquareAmplitude = 8000;

// The notes one after another as square waves at kSampleRate; rests and the gaps between notes are
// silence (zero samples). The notes must be valid voice notes.
std::vector<std::int16_t> RenderSquareWave(std::span<const VoiceNote> notes);

}  // namespace duvo::sound
