/*
 * Tests the flat memory model and the interrupt vector table built on it. Values are stored
 * little-endian. Segment:offset maps to segment×16+offset with no wrap at one megabyte. Bytes past
 * kSize read as zero and ignore writes. Block transfers return false if any byte falls outside
 * memory, but still move the bytes that fall inside. Vector N is the far pointer at N×4.
 */
#include "platform/bios/real_mode_memory.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/interrupt_vector_table.h"

namespace duvo::bios {
namespace {

TEST(RealModeMemory, ValuesAreLittleEndianBytes) {
    RealModeMemory memory;
    memory.WriteDword(0x500, 0x12345678);
    EXPECT_EQ(memory.ReadByte(0x500), 0x78);
    EXPECT_EQ(memory.ReadByte(0x501), 0x56);
    EXPECT_EQ(memory.ReadByte(0x502), 0x34);
    EXPECT_EQ(memory.ReadByte(0x503), 0x12);
    EXPECT_EQ(memory.ReadWord(0x501), 0x3456);
    memory.WriteWord(0x502, 0xBEEF);
    // The word at 0x502 replaces only the two high bytes: 0x12345678 becomes 0xBEEF5678.
    EXPECT_EQ(memory.ReadDword(0x500), 0xBEEF5678u);
}

TEST(RealModeMemory, SegmentAndOffsetNameLinearBytes) {
    RealModeMemory memory;
    // 0040:0041 gives 0x400+0x41 = 0x441, and 0044:0001 gives 0x440+1, the same byte.
    memory.WriteByte(FarPointer{0x0040, 0x0041}, 0x80);
    EXPECT_EQ(memory.ReadByte(0x441), 0x80);
    EXPECT_EQ(memory.ReadByte(FarPointer{0x0044, 0x0001}), 0x80);
    // FFFF:0010 is the first byte past the megabyte, which the model keeps.
    memory.WriteWord(FarPointer{0xFFFF, 0x0010}, 0x1234);
    EXPECT_EQ(memory.ReadWord(0x100000), 0x1234);
    memory.WriteByte(FarPointer{0xFFFF, 0xFFFF}, 0x77);
    // FFFF:FFFF gives FFFF0+FFFF = 10FFEF, the highest address a far pointer can name.
    EXPECT_EQ(memory.ReadByte(0x10FFEF), 0x77);
}

TEST(RealModeMemory, AddressesPastTheEndReadZeroAndTakeNoWrites) {
    RealModeMemory memory;
    memory.WriteByte(RealModeMemory::kSize - 1, 0xAA);
    memory.WriteWord(RealModeMemory::kSize - 1, 0xBBCC);  // the high byte falls outside
    EXPECT_EQ(memory.ReadByte(RealModeMemory::kSize - 1), 0xCC);
    // Only the low byte 0xCC was stored; the byte past the end reads as zero.
    EXPECT_EQ(memory.ReadWord(RealModeMemory::kSize - 1), 0x00CC);
    // The dword starting at the largest address does not wrap around to address zero.
    EXPECT_EQ(memory.ReadDword(0xFFFFFFFF), 0u);

    std::vector<std::uint8_t> out(4, 0x55);
    EXPECT_FALSE(memory.ReadBlock(RealModeMemory::kSize - 2, out));
    // Out-of-range positions are overwritten with zero rather than left at 0x55. The first byte
    // was never written, so it also reads 0.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x00, 0xCC, 0x00, 0x00}));
    const std::vector<std::uint8_t> in = {1, 2, 3};
    EXPECT_FALSE(memory.WriteBlock(RealModeMemory::kSize - 1, in));
    // The in-range part of a failed block write is still stored.
    EXPECT_EQ(memory.ReadByte(RealModeMemory::kSize - 1), 1);
    // 0xFFFFFFF0 plus three bytes does not wrap into low memory.
    EXPECT_FALSE(memory.WriteBlock(0xFFFFFFF0, in));
    EXPECT_TRUE(memory.WriteBlock(0x600, in));
    EXPECT_TRUE(memory.ReadBlock(0x600, out));
    // The block length is the size of the buffer: four bytes are read, and the fourth was never
    // written.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 0}));
}

TEST(InterruptVectorTable, VectorNIsTheFarPointerAtNTimesFourOffsetFirst) {
    RealModeMemory memory;
    SetVector(memory, 0x13, FarPointer{0xF000, 0xEC59});
    // Vector 13h sits at 0x4C. The offset EC59 fills the low word, which comes first in memory,
    // and the segment F000 fills the high word.
    EXPECT_EQ(memory.ReadDword(0x13 * 4), 0xF000EC59u);
    memory.WriteDword(0x1E * 4, 0x12345678);
    EXPECT_EQ(GetVector(memory, 0x1E), (FarPointer{0x1234, 0x5678}));
    SetVector(memory, 0xFF, FarPointer{0xABCD, 0x0123});
    // Vector FFh is the last one, at 0xFF×4 = 0x3FC.
    EXPECT_EQ(memory.ReadFarPointer(0x3FC), (FarPointer{0xABCD, 0x0123}));
}

}  // namespace
}  // namespace duvo::bios
