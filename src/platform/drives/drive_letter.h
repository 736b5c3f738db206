#pragma once

#include <string>
#include <string_view>

namespace duvo::drives {

// Drive letters are kept as the capital letters 'A' .. 'Z'.
inline constexpr int kDriveLetterCount = 26;

constexpr bool IsDriveLetter(char letter) {
    return letter >= 'A' && letter <= 'Z';
}
constexpr int DriveIndex(char letter) {
    return letter - 'A';
}
constexpr char DriveLetterAt(int index) {
    return static_cast<char>('A' + index);
}

// "a:", "A:" and "A" all name drive A:.
bool ParseDriveLetter(std::string_view text, char& out);

// "A:".
std::string DriveName(char letter);

}  // namespace duvo::drives
