/*
 * Checks where the engine block's fields lie, against the DUV binary image. It then checks the
 * state a freshly loaded engine block is in, reading it back from the arena through
 * EngineBlockCopy::Pull. Entries are called through the dispatcher at arena:EntryPoint. The block
 * must be pulled again after a call to see what the call stored.
 */
#include "engine/engine_image.h"

#include <gtest/gtest.h>

#include "engine/engine_block_copy.h"
#include "engine/engine_machine.h"

namespace duvo::engine {
namespace {

using fixtures::EngineMachine;

TEST(EngineImage, BlockFieldsLieInTheirStatedOrderAndWidths) {
    // 15 words of operation table, three locator words, nine byte fields, 4 bytes of working storage,
    // 40 entries of 4 bytes, the probe drive.
    EXPECT_EQ(OperationTableEntry(Operation::kNoOperation2), 28);
    EXPECT_EQ(kListLocator, 30);
    EXPECT_EQ(kTableCopyLocator, 34);
    EXPECT_EQ(static_cast<int>(BlockField::kBiosUnit), 36);
    EXPECT_EQ(static_cast<int>(BlockField::kFormatUnit), 44);
    EXPECT_EQ(kWorkingStorage, 45);
    EXPECT_EQ(kAddressFieldList, 49);
    // 49 + 40 × 4 = 209, the last byte of a 210-byte block.
    EXPECT_EQ(static_cast<int>(BlockField::kProbeDrive), 49 + 160);
    EXPECT_EQ(kEngineBlockSize, 210);
    EXPECT_EQ(DuvBinImage().size(), 1536u);
}

TEST(EngineImage, LoadedBlockHasItsListAndLocatorsAndTheHostCallsByPlace) {
    EngineMachine machine;
    EngineBlockCopy block;
    block.Pull(machine.bios.memory(), machine.arena);
    // Each of the 40 address fields starts as cylinder 0, head 0, sector 0 with size code 2.
    for (int index = 0; index < kAddressFieldCount; ++index) {
        EXPECT_EQ(block.AddressField(index, kFieldCylinder), 0);
        EXPECT_EQ(block.AddressField(index, kFieldHead), 0);
        EXPECT_EQ(block.AddressField(index, kFieldSector), 0);
        EXPECT_EQ(block.AddressField(index, kFieldSizeCode), 2);
    }
    const auto word = [&](std::uint16_t offset) {
        // Reads a little-endian word from the pulled block copy.
        return block.bytes()[offset] | block.bytes()[offset + 1] << 8;
    };
    EXPECT_EQ(word(kListLocator), kAddressFieldList);
    EXPECT_EQ(word(kTableCopyLocator), kPrivateTable);
    EXPECT_EQ(word(kParameterBlockLocator), kDeviceParameterBlock);

    // Entry 9 is SetTrackAddress.
    bios::Registers registers;
    // CH gives cylinder 7 and DH gives head 1. The call is expected to write the cylinder into
    // entry 39 and the head into the kHead field.
    registers.setCh(7);
    registers.setDh(1);
    EXPECT_TRUE(machine.bios.dispatcher().Call({machine.arena, block.EntryPoint(Operation::kSetTrackAddress)},
                                               registers));
    block.Pull(machine.bios.memory(), machine.arena);
    EXPECT_EQ(block.AddressField(39, kFieldCylinder), 7);
    EXPECT_EQ(block.Get(BlockField::kHead), 1);

    // The two empty entries return at once and change nothing.
    const std::vector<std::uint8_t> before = machine.ArenaBytes(0, kModuleSize);
    for (Operation empty : {Operation::kNoOperation1, Operation::kNoOperation2}) {
        bios::Registers untouched;
        untouched.ax = 0x1234;
        EXPECT_TRUE(machine.bios.dispatcher().Call({machine.arena, block.EntryPoint(empty)}, untouched));
        EXPECT_EQ(untouched.ax, 0x1234);
    }
    EXPECT_EQ(machine.ArenaBytes(0, kModuleSize), before);
}

}  // namespace
}  // namespace duvo::engine
