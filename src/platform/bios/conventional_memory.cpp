/*
 * Allocate scans the blocks in address order for the first gap that fits, and Free only drops a
 * map entry, so the next scan finds the freed gap.
 */
#include "platform/bios/conventional_memory.h"

namespace duvo::bios {

namespace {
constexpr std::uint32_t kParagraphBytes = 16;
}

std::optional<std::uint16_t> ConventionalMemory::Allocate(std::uint32_t bytes) {
    if (bytes == 0) return std::nullopt;
    // Rounds up to whole paragraphs: 100 bytes is 6 full paragraphs plus 4 bytes, so 7.
    const std::uint32_t paragraphs = bytes / kParagraphBytes + (bytes % kParagraphBytes != 0 ? 1 : 0);
    // First fit: the lowest gap that is large enough.
    std::uint32_t gapStart = kFirstSegment;
    for (const auto& [segment, length] : blocks_) {
        if (segment - gapStart >= paragraphs) break;
        gapStart = segment + length;
    }
    // After the last block, the gap runs up to video memory.
    if (kEndSegment - gapStart < paragraphs) return std::nullopt;
    const auto segment = static_cast<std::uint16_t>(gapStart);
    blocks_[segment] = paragraphs;
    return segment;
}

bool ConventionalMemory::Free(std::uint16_t segment) {
    return blocks_.erase(segment) == 1;
}

}  // namespace duvo::bios
