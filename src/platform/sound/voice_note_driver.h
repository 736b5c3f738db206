#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sound/note_output.h"
#include "platform/sound/sound_driver.h"
#include "platform/sound/voice_note.h"

namespace duvo::sound {

inline constexpr int kVoiceCount = 1;
inline constexpr int kVoiceNoteBytes = 6;            // what one queued note takes of a voice queue
inline constexpr int kDefaultVoiceQueueBytes = 192;  // room for 32 notes until the caller sets a size
inline constexpr int kLargestVoiceQueueBytes = 0xFFFF;

// The voice interface over one output, with one voice. Notes wait in the voice's queue until
// StartSound, which plays them to their end before it returns: there is no background playing, so
// CountVoiceNotes is 0 again once StartSound is back. Without an output the device is not available.
class VoiceNoteDriver final : public SoundDriver {
  public:
    explicit VoiceNoteDriver(std::unique_ptr<NoteOutput> output);
    ~VoiceNoteDriver() override;
    VoiceNoteDriver(const VoiceNoteDriver&) = delete;
    VoiceNoteDriver& operator=(const VoiceNoteDriver&) = delete;

    int OpenSound() override;
    int SetVoiceQueueSize(int voice, int bytes) override;
    int SetVoiceNote(int voice, int note, int length, int dots) override;
    int StartSound() override;
    int CountVoiceNotes(int voice) override;
    int StopSound() override;
    void CloseSound() override;

  private:
    bool IsOpenVoice(int voice) const { return open_ && voice >= 1 && voice <= kVoiceCount; }

    std::unique_ptr<NoteOutput> output_;
    bool open_ = false;
    std::size_t capacity_ = 0;  // notes
    std::vector<VoiceNote> queue_;
};

}  // namespace duvo::sound
