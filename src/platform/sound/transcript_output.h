#pragma once

#include <functional>
#include <span>

#include "platform/sound/note_output.h"

namespace duvo::sound {

// Receives each tune as it is started; DescribeNotes makes a transcript line of it.
using NoteSink = std::function<void(std::span<const VoiceNote> notes)>;

// Hands the notes to the program's transcript instead of sounding them. Without a sink the device
// is not available.
class TranscriptOutput final : public NoteOutput {
  public:
    explicit TranscriptOutput(NoteSink sink);

    int Open() override;
    bool Play(std::span<const VoiceNote> notes) override;
    void Close() override {}

  private:
    NoteSink sink_;
};

}  // namespace duvo::sound
