/*
 * Checks the real-mode call frame's byte layout and the two operations on it. Each 16-bit register
 * lies little-endian in the low half of its slot, and the frame is 50 bytes with SS at 48.
 * ClearCallFrame rewrites only the upper halves of the seven general registers and the carry bit.
 * A simulated interrupt hands the frame to a registered BIOS handler and writes back only low
 * words and segments.
 */
#include "engine/real_mode_call_frame.h"

#include <gtest/gtest.h>

#include "platform/bios/far_pointer.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {
namespace {

using Frame = RealModeCallFrame;

TEST(RealModeCallFrame, RegistersLieAtTheirPublishedOffsetsLowHalfFirst) {
    struct Field {
        int offset;
        std::uint16_t bios::Registers::*word;
    };
    const Field fields[] = {
        {0, &bios::Registers::di},  {4, &bios::Registers::si},     {8, &bios::Registers::bp},
        {16, &bios::Registers::bx}, {20, &bios::Registers::dx},    {24, &bios::Registers::cx},
        {28, &bios::Registers::ax}, {32, &bios::Registers::flags}, {34, &bios::Registers::es},
        {36, &bios::Registers::ds},
    };
    EXPECT_EQ(Frame::kSize, 50);
    EXPECT_EQ(Frame::kSs, 48);
    for (const Field& field : fields) {
        SCOPED_TRACE(field.offset);
        Frame frame;
        bios::Registers registers;
        // 0xA1B2 makes the byte order visible: 0xB2 must come first, at the field's own offset.
        registers.*field.word = 0xA1B2;
        frame.setRegisters(registers);
        EXPECT_EQ(frame.bytes()[field.offset], 0xB2);
        EXPECT_EQ(frame.bytes()[field.offset + 1], 0xA1);
        // A full dword written at the slot reads back through registers() as its low word alone,
        // 0x5678.
        frame.SetDword(field.offset, 0x12345678);
        EXPECT_EQ(frame.registers().*field.word, 0x5678);
    }
}

TEST(RealModeCallFrame, ClearSetsTheUpperHalvesOfTheSevenGeneralRegistersAndClearsCarryOnly) {
    Frame frame;
    // Offsets 0, 4 and so on up to 28 get 0xDEAD0000 plus the offset, so each low half names its
    // slot and the reserved slot at 12 holds 0xDEAD000C.
    for (int offset = 0; offset < Frame::kFlags; offset += 4) frame.SetDword(offset, 0xDEAD0000u + offset);
    frame.SetWord(Frame::kFlags, 0x0241);  // interrupt, zero and carry
    ClearCallFrame(frame, 0);
    for (int offset :
         {Frame::kEdi, Frame::kEsi, Frame::kEbp, Frame::kEbx, Frame::kEdx, Frame::kEcx, Frame::kEax}) {
        EXPECT_EQ(frame.Dword(offset), static_cast<std::uint32_t>(offset)) << offset;
    }
    EXPECT_EQ(frame.Dword(Frame::kReserved), 0xDEAD000Cu);
    // 0x0241 without carry bit 0x0001 is 0x0240, with interrupt and zero kept.
    EXPECT_EQ(frame.Word(Frame::kFlags), 0x0240);
}

TEST(RealModeCallFrame, SimulatedInterruptChangesLowHalvesOnlyAndNowhereLeavesTheFrame) {
    bios::Bios bios({nullptr, nullptr, nullptr, nullptr});
    bios.dispatcher().Register({0x0070, 0}, [](bios::Registers& registers) {
        registers.ax = 0x1111;
        registers.es = 0x2222;
    });
    bios::SetVector(bios.memory(), 0x60, {0x0070, 0});
    Frame frame;
    // The upper half ABCD and FS lie outside bios::Registers, so the handler cannot change them.
    frame.SetDword(Frame::kEax, 0xABCD0000);
    frame.SetWord(Frame::kFs, 0x3333);
    EXPECT_TRUE(SimulateRealModeInterrupt(bios, 0x60, frame));
    EXPECT_EQ(frame.Dword(Frame::kEax), 0xABCD1111u);
    EXPECT_EQ(frame.Word(Frame::kEs), 0x2222);
    EXPECT_EQ(frame.Word(Frame::kFs), 0x3333);

    const Frame before = frame;
    // Vector 0x61 is never set here, so the call fails and must leave every byte of the frame as
    // it was.
    EXPECT_FALSE(SimulateRealModeInterrupt(bios, 0x61, frame));
    EXPECT_EQ(frame.bytes(), before.bytes());
}

}  // namespace
}  // namespace duvo::engine
