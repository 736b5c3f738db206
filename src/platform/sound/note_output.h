#pragma once

#include <span>

#include "platform/sound/voice_note.h"

namespace duvo::sound {

// Where the voice interface's notes go: the sound card, a WAV file, or the program's transcript.
class NoteOutput {
  public:
    virtual ~NoteOutput() = default;

    // kSoundOk, or kSoundDeviceNotAvailable at once when there is no device or another program holds it.
    virtual int Open() = 0;
    // Sounds the notes to their end before it returns; false when the output failed on the way.
    virtual bool Play(std::span<const VoiceNote> notes) = 0;
    virtual void Close() = 0;
};

}  // namespace duvo::sound
