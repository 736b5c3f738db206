/*
 * Copies the 210-byte EngineBlock between a host-side array and offset 0 of the arena segment, and
 * reads operation entry points and AddressFieldList bytes out of that array. Pull and Push move
 * the whole block in one go, so a change to the copy reaches the engine only with the next Push,
 * and an engine result is seen only after the next Pull.
 */
#include "engine/engine_block_copy.h"

#include "platform/base/byte_order.h"
#include "platform/bios/far_pointer.h"

namespace duvo::engine {

void EngineBlockCopy::Pull(const bios::RealModeMemory& memory, std::uint16_t arenaSegment) {
    memory.ReadBlock(bios::FarPointer{arenaSegment, 0}.Linear(), bytes_);
}

void EngineBlockCopy::Push(bios::RealModeMemory& memory, std::uint16_t arenaSegment) const {
    memory.WriteBlock(bios::FarPointer{arenaSegment, 0}.Linear(), bytes_);
}

// The table holds little-endian words two bytes apart, so kFormatTrack (5) is read from bytes 10
// and 11.
std::uint16_t EngineBlockCopy::EntryPoint(Operation operation) const {
    return base::LoadLe16(bytes_, OperationTableEntry(operation));
}

namespace {
bool InList(int index) {
    return index >= 0 && index < kAddressFieldCount;
}
}  // namespace

std::uint8_t EngineBlockCopy::AddressField(int index, int field) const {
    // An index or field outside the list gives 0 instead of reading neighbouring bytes.
    if (!InList(index) || field < kFieldCylinder || field > kFieldSizeCode) return 0;
    return bytes_[AddressFieldByte(index, field)];
}

// Only the sector and size-code bytes are written; for index 3 these are bytes 49 + 12 + 2 = 63
// and 64.
void EngineBlockCopy::SetAddressField(int index, std::uint8_t sector, std::uint8_t sizeCode) {
    if (!InList(index)) return;
    bytes_[AddressFieldByte(index, kFieldSector)] = sector;
    bytes_[AddressFieldByte(index, kFieldSizeCode)] = sizeCode;
}

}  // namespace duvo::engine
