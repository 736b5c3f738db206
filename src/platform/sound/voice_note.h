#pragma once

#include <span>
#include <string>

namespace duvo::sound {

inline constexpr int kRestNote = 0;
inline constexpr int kLowestNote = 1;
inline constexpr int kHighestNote = 84;   // seven octaves
inline constexpr int kLongestLength = 1;  // a whole note
inline constexpr int kShortestLength = 64;
inline constexpr int kMostDots = 3;

// One note as the voice interface takes it.
struct VoiceNote {
    int note = kRestNote;
    int length = 4;
    int dots = 0;

    friend bool operator==(const VoiceNote&, const VoiceNote&) = default;
};

// "35,8,1 40,8,0 50,16,0": note, length and dots of each note, for transcripts.
std::string DescribeNotes(std::span<const VoiceNote> notes);

}  // namespace duvo::sound
