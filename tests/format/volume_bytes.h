/*
 * Helpers for tests that read disk images and logs. They pull out little-endian numbers, raw text,
 * FAT12 entries and the letters of events a log marks as passed.
 */
#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace duvo::format::test {

inline std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    // The loop builds the value from the highest byte down. For example, bytes 34h 12h at `at`
    // with size 2 give 1234h.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

inline std::string Text(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + size)};
}

// Entry `cluster` of a FAT12 image.
inline std::uint16_t FatEntry(std::span<const std::uint8_t> fat, int cluster) {
    // FAT12 entries are 12 bits, so each takes one and a half bytes. For example, cluster 3 starts
    // at byte 4 (3*3/2).
    const std::size_t at = static_cast<std::size_t>(cluster) * 3 / 2;
    const std::uint16_t pair = static_cast<std::uint16_t>(fat[at] | fat[at + 1] << 8);
    // An even cluster holds the low 12 bits of the two-byte pair, and an odd one holds the high 12
    // bits. Cluster 3 is odd, so it takes pair >> 4.
    return cluster % 2 == 0 ? pair & 0x0FFF : pair >> 4;
}

// The letters of the events the log marks as passed ("JKMN" for 9, 10, 12 and 13).
inline std::string PassedEvents(const std::filesystem::path& log) {
    std::istringstream lines(duvo::test::ReadText(log));
    std::string passed;
    // Reading stops at the "[Setup]" line. Only three-character lines of the form "X=1" count, and
    // each adds its letter X.
    for (std::string line; std::getline(lines, line) && line != "[Setup]";) {
        if (line.size() == 3 && line.substr(1) == "=1") passed += line[0];
    }
    return passed;
}

}  // namespace duvo::format::test
