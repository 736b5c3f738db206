/*
 * Formats notes as note,length,dots triples separated by spaces for transcript lines. No notes
 * give an empty string.
 */
#include "platform/sound/voice_note.h"

namespace duvo::sound {

std::string DescribeNotes(std::span<const VoiceNote> notes) {
    std::string text;
    for (const VoiceNote& note : notes) {
        if (!text.empty()) text += ' ';
        text +=
            std::to_string(note.note) + ',' + std::to_string(note.length) + ',' + std::to_string(note.dots);
    }
    return text;
}

}  // namespace duvo::sound
