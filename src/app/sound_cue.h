#pragma once

#include "platform/sound/sound_driver.h"

namespace duvo::app {

// The cue numbers; each but the start-up failure is also the `Beep` bit that lets it sound.
inline constexpr int kCueError = 1;
inline constexpr int kCueWarning = 2;
inline constexpr int kCueDone = 4;
inline constexpr int kCueStartupFailure = 8;

// Sounds cue `n` when `beep` (the OPTIONS `Beep` setting) lets it, and returns when the tune has
// ended. A missing or busy sound device makes it return at once without a sound.
void SoundCue(int n, int beep, sound::SoundDriver& voices);

}  // namespace duvo::app
