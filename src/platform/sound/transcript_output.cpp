/*
 * Passes each tune to the sink instead of sounding it. Open fails without a sink, and Play always
 * reports success.
 */
#include "platform/sound/transcript_output.h"

#include <utility>

#include "platform/sound/sound_driver.h"

namespace duvo::sound {

TranscriptOutput::TranscriptOutput(NoteSink sink) : sink_(std::move(sink)) {}

int TranscriptOutput::Open() {
    return sink_ ? kSoundOk : kSoundDeviceNotAvailable;
}

bool TranscriptOutput::Play(std::span<const VoiceNote> notes) {
    sink_(notes);
    return true;
}

}  // namespace duvo::sound
