#pragma once

#include <filesystem>
#include <span>

#include "platform/sound/note_output.h"

namespace duvo::sound {

// Writes what would have sounded to a WAV file, for tests: each tune is added to the end of the file
// (a missing or empty file is started). A file that is not such a capture is left alone and the
// device counts as not available.
class WavCaptureOutput final : public NoteOutput {
  public:
    explicit WavCaptureOutput(std::filesystem::path file);

    int Open() override;
    bool Play(std::span<const VoiceNote> notes) override;
    void Close() override {}

  private:
    std::filesystem::path file_;
};

}  // namespace duvo::sound
