/*
 * Reads a drive letter from user text and formats one back as a drive name.
 */
#include "platform/drives/drive_letter.h"

namespace duvo::drives {

bool ParseDriveLetter(std::string_view text, char& out) {
    // Only a colon in second place is dropped, so "AB" and "A:\" are rejected.
    if (text.size() == 2 && text[1] == ':') text.remove_suffix(1);
    if (text.size() != 1) return false;
    char letter = text[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (!IsDriveLetter(letter)) return false;
    out = letter;
    return true;
}

std::string DriveName(char letter) {
    return std::string(1, letter) + ":";
}

}  // namespace duvo::drives
