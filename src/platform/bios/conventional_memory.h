#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace duvo::bios {

// Hands out blocks of conventional memory (below 640 KiB), as the host's DOS-memory allocation did
// for the program's EngineArena and TrackBuffer. Blocks start on a paragraph and are named by their
// segment. A freed block keeps whatever was in it; a new one is not cleared.
class ConventionalMemory {
  public:
    // Below this lie the vector table, the BIOS data area, DOS and the program itself.
    static constexpr std::uint16_t kFirstSegment = 0x1000;
    // Video memory starts here.
    static constexpr std::uint16_t kEndSegment = 0xA000;

    // The segment of a new block of at least `bytes` bytes; nothing when no gap is large enough or
    // nothing was asked for.
    std::optional<std::uint16_t> Allocate(std::uint32_t bytes);
    // False when no block starts at that segment.
    bool Free(std::uint16_t segment);

  private:
    std::map<std::uint16_t, std::uint32_t> blocks_;  // segment -> paragraphs, in address order
};

}  // namespace duvo::bios
