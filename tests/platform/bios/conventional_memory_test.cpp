/*
 * Tests ConventionalMemory, which hands out blocks as segment numbers between kFirstSegment and
 * kEndSegment. Each request is rounded up to whole 16-byte paragraphs. The tests check that blocks
 * never overlap and that sizes which cannot fit, are zero or are huge all fail. They also check
 * that a freed block is reused and that freeing every block gives back one whole region.
 */
#include "platform/bios/conventional_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace duvo::bios {
namespace {

constexpr std::uint32_t kEngineArenaBytes = 5120;
constexpr std::uint32_t kTrackBufferBytes = 21504;
// This is the whole region, because each segment step is one 16-byte paragraph.
constexpr std::uint32_t kLargestBlockBytes =
    (ConventionalMemory::kEndSegment - ConventionalMemory::kFirstSegment) * 16u;

// Rounds up to whole paragraphs. 1 byte gives 1 paragraph, 5120 bytes give 320, and 21504 bytes
// give 1344.
std::uint32_t Paragraphs(std::uint32_t bytes) {
    return (bytes + 15) / 16;
}

TEST(ConventionalMemory, BlocksLieBelow640KWithoutOverlapping) {
    ConventionalMemory memory;
    const std::optional<std::uint16_t> arena = memory.Allocate(kEngineArenaBytes);
    const std::optional<std::uint16_t> odd = memory.Allocate(1);
    const std::optional<std::uint16_t> buffer = memory.Allocate(kTrackBufferBytes);
    ASSERT_TRUE(arena && odd && buffer);
    EXPECT_GE(*arena, ConventionalMemory::kFirstSegment);
    // A one-byte block still takes a whole paragraph.
    EXPECT_GE(*odd, *arena + Paragraphs(kEngineArenaBytes));
    // Segment numbers count paragraphs, so the odd block's single paragraph puts the buffer at
    // least one segment above it.
    EXPECT_GE(*buffer, *odd + 1u);
    EXPECT_LE(*buffer + Paragraphs(kTrackBufferBytes), ConventionalMemory::kEndSegment);
}

TEST(ConventionalMemory, FailsWhenNoGapIsLargeEnoughAndReusesFreedBlocks) {
    ConventionalMemory memory;
    EXPECT_FALSE(memory.Allocate(kLargestBlockBytes + 1));
    EXPECT_FALSE(memory.Allocate(0));
    // Rounding this count up to paragraphs would wrap around in 32 bits, and the allocator must
    // still refuse it rather than treat it as tiny.
    EXPECT_FALSE(memory.Allocate(0xFFFFFFFF));

    std::vector<std::uint16_t> blocks;
    while (const std::optional<std::uint16_t> block = memory.Allocate(kTrackBufferBytes))
        blocks.push_back(*block);
    // Filling the region with 1344-paragraph blocks must yield exactly the region divided by 1344,
    // rounded down. That count allows no gaps between blocks.
    EXPECT_EQ(blocks.size(), (ConventionalMemory::kEndSegment - ConventionalMemory::kFirstSegment) /
                                 Paragraphs(kTrackBufferBytes));
    EXPECT_FALSE(memory.Allocate(kTrackBufferBytes));

    // The space left at the top still serves a small block; a freed one in the middle serves the next.
    EXPECT_TRUE(memory.Allocate(kEngineArenaBytes));
    ASSERT_TRUE(memory.Free(blocks[3]));
    EXPECT_FALSE(memory.Free(blocks[3]));
    // The freed block is the only gap large enough, so the allocator must return exactly its
    // segment.
    EXPECT_EQ(memory.Allocate(kTrackBufferBytes), blocks[3]);
}

TEST(ConventionalMemory, FreeingAllLeavesOneWholeRegion) {
    ConventionalMemory memory;
    const std::optional<std::uint16_t> first = memory.Allocate(kEngineArenaBytes);
    const std::optional<std::uint16_t> second = memory.Allocate(kTrackBufferBytes);
    ASSERT_TRUE(first && second);
    // Free accepts only a segment that starts a live block, and 0x1234 is not one here.
    EXPECT_FALSE(memory.Free(0x1234));
    EXPECT_TRUE(memory.Free(*first));
    EXPECT_TRUE(memory.Free(*second));
    // The whole-region block can only fit if freed neighbours have merged back into one region.
    EXPECT_EQ(memory.Allocate(kLargestBlockBytes), ConventionalMemory::kFirstSegment);
}

}  // namespace
}  // namespace duvo::bios
