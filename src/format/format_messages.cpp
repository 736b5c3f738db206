/*
 * Fills the format driver's printf-style message patterns into std::string and shows errors. Each
 * text helper formats into a fixed stack buffer that std::snprintf truncates rather than overruns.
 * FormatError plays the error cue before it shows the message box.
 */
#include "format/format_messages.h"

#include <cstdio>

#include "app/program.h"
#include "app/sound_cue.h"

namespace duvo::format {

std::string TargetProblemText(unsigned status) {
    char text[64];
    // %x prints the status in lowercase hexadecimal, so a status of 0x80 reads as "80".
    std::snprintf(text, sizeof text, format_message::kTargetProblem, status);
    return text;
}

std::string TooManyCylindersText(int cylinders, const char* typeName) {
    char text[128];
    std::snprintf(text, sizeof text, format_message::kTooManyCylinders, cylinders, typeName);
    return text;
}

std::string OtherLayoutText(int sectorsPerTrack, int heads, const char* typeName) {
    char text[192];
    std::snprintf(text, sizeof text, format_message::kOtherLayout, sectorsPerTrack, heads, typeName);
    return text;
}

std::string DiskTooSmallText(int cylinders) {
    char text[128];
    std::snprintf(text, sizeof text, format_message::kDiskTooSmall, cylinders);
    return text;
}

void FormatError(app::Program& program, const std::string& text) {
    program.SoundCue(app::kCueError);
    program.Message(text, format_message::kCaption, user::MessageBoxIcon::kError);
}

}  // namespace duvo::format
