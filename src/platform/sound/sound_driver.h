#pragma once

namespace duvo::sound {

// Results of the voice interface, with the old sound driver's numbers: 0 done, negative an error.
inline constexpr int kSoundOk = 0;
inline constexpr int kSoundDeviceNotAvailable = -1;  // no device, another program holds it, or not open
inline constexpr int kSoundOutOfMemory = -2;         // a queue size the driver cannot hold
inline constexpr int kSoundQueueFull = -4;
inline constexpr int kSoundBadNote = -5;
inline constexpr int kSoundBadLength = -6;
inline constexpr int kSoundBadDotCount = -7;

// The old sound driver's voice interface: open the device, queue notes on a voice, start them, wait
// while the voice still holds notes, stop and close. The system's code sounds its cues through this
// and never through an audio library.
class SoundDriver {
  public:
    virtual ~SoundDriver() = default;

    // The number of voices (positive), or a negative status: then nothing sounds.
    virtual int OpenSound() = 0;
    // Room for `bytes` of notes on the voice; empties the voice.
    virtual int SetVoiceQueueSize(int voice, int bytes) = 0;
    // `note` 1 to 84 in semitone steps (0 a rest), `length` the reciprocal length (4 a quarter note,
    // 8 an eighth), each of the `dots` lengthening the note by half of what the last one added.
    virtual int SetVoiceNote(int voice, int note, int length, int dots) = 0;
    virtual int StartSound() = 0;
    // The notes the voice still holds.
    virtual int CountVoiceNotes(int voice) = 0;
    // Silences the voices and empties them.
    virtual int StopSound() = 0;
    virtual void CloseSound() = 0;
};

}  // namespace duvo::sound
