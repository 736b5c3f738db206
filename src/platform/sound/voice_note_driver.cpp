/*
 * Queues notes for a single voice and gives them to a NoteOutput in one batch. OpenSound opens the
 * output and resets the queue, SetVoiceNote fills it, and StartSound hands the whole queue to
 * Play. CloseSound, which the destructor also runs, closes the output.
 */
#include "platform/sound/voice_note_driver.h"

#include <utility>

namespace duvo::sound {

VoiceNoteDriver::VoiceNoteDriver(std::unique_ptr<NoteOutput> output) : output_(std::move(output)) {}

VoiceNoteDriver::~VoiceNoteDriver() {
    CloseSound();
}

int VoiceNoteDriver::OpenSound() {
    // A second open is refused in the same way as a missing output. Success returns the number of
    // voices, not kSoundOk.
    if (open_ || !output_) return kSoundDeviceNotAvailable;
    int status = output_->Open();
    if (status != kSoundOk) return status;
    open_ = true;
    // 192 bytes at 6 bytes a note gives room for 32 notes.
    capacity_ = kDefaultVoiceQueueBytes / kVoiceNoteBytes;
    queue_.clear();
    return kVoiceCount;
}

int VoiceNoteDriver::SetVoiceQueueSize(int voice, int bytes) {
    if (!IsOpenVoice(voice)) return kSoundDeviceNotAvailable;
    if (bytes < 0 || bytes > kLargestVoiceQueueBytes) return kSoundOutOfMemory;
    // Rounds down to whole notes, so 100 bytes gives 16 notes. With 0 bytes there is no room, and
    // every SetVoiceNote reports a full queue.
    capacity_ = static_cast<std::size_t>(bytes / kVoiceNoteBytes);
    queue_.clear();
    return kSoundOk;
}

int VoiceNoteDriver::SetVoiceNote(int voice, int note, int length, int dots) {
    if (!IsOpenVoice(voice)) return kSoundDeviceNotAvailable;
    if (note < kRestNote || note > kHighestNote) return kSoundBadNote;
    if (length < kLongestLength || length > kShortestLength) return kSoundBadLength;
    if (dots < 0 || dots > kMostDots) return kSoundBadDotCount;
    if (queue_.size() >= capacity_) return kSoundQueueFull;
    queue_.push_back({note, length, dots});
    return kSoundOk;
}

int VoiceNoteDriver::StartSound() {
    if (!open_) return kSoundDeviceNotAvailable;
    // The queue is emptied before Play, so it stays empty even when Play fails.
    std::vector<VoiceNote> notes = std::exchange(queue_, {});
    if (notes.empty()) return kSoundOk;
    return output_->Play(notes) ? kSoundOk : kSoundDeviceNotAvailable;
}

int VoiceNoteDriver::CountVoiceNotes(int voice) {
    if (!IsOpenVoice(voice)) return kSoundDeviceNotAvailable;
    return static_cast<int>(queue_.size());
}

int VoiceNoteDriver::StopSound() {
    if (!open_) return kSoundDeviceNotAvailable;
    queue_.clear();
    return kSoundOk;
}

void VoiceNoteDriver::CloseSound() {
    if (!open_) return;
    queue_.clear();
    output_->Close();
    open_ = false;
}

}  // namespace duvo::sound
