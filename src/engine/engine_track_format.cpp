/*
 * Formats one track through interrupt 13h, using the module's AddressFieldList as the format
 * buffer. SetTrackAddress only stamps the track address. FormatTrack records its inputs in the
 * EngineBlock and stamps the cylinder and head into all 40 list entries. It then patches the
 * private diskette parameter table and points vector 1Eh at it through DOS. Only after these steps
 * does it issue the request.
 */
#include "engine/engine_operations.h"
#include "engine/real_mode_requests.h"
#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::engine {

namespace {

// The engine owns the cylinder and head of every list entry; the sector numbers and size codes are
// the host's.
void StampTrackAddress(EngineModule& engine, std::uint8_t cylinder, std::uint8_t head) {
    // The block's cylinder and head fields are kept in step with the list, so the host can pull
    // them back.
    engine.SetField(BlockField::kCylinder, cylinder);
    engine.SetField(BlockField::kHead, head);
    // All 40 entries are stamped, not only the first AL of them, so every entry the request reads
    // carries the right track address.
    for (int index = 0; index < kAddressFieldCount; ++index) {
        engine.SetByte(AddressFieldByte(index, kFieldCylinder), cylinder);
        engine.SetByte(AddressFieldByte(index, kFieldHead), head);
    }
}

}  // namespace

// Needs LockDrive first: the private table it patches is LockDrive's, and vector 1Eh stays on it
// until UnlockDrive.
void FormatTrack(EngineModule& engine, bios::Registers& registers) {
    const std::uint8_t sectorsPerTrack = registers.al();
    const std::uint8_t sizeCode = registers.ah();
    // BL is the gap and BH the fill byte, taken from the low and high halves of BX.
    const auto gap = static_cast<std::uint8_t>(registers.bx);
    const auto fill = static_cast<std::uint8_t>(registers.bx >> 8);
    const std::uint8_t unit = registers.dl();
    engine.SetField(BlockField::kSectorsPerTrack, sectorsPerTrack);
    engine.SetField(BlockField::kSizeCode, sizeCode);
    engine.SetField(BlockField::kFormatGap, gap);
    engine.SetField(BlockField::kFillByte, fill);
    engine.SetField(BlockField::kFormatUnit, unit);
    StampTrackAddress(engine, registers.ch(), registers.dh());

    // The controller takes end-of-track, gap, fill and size code from the table vector 1Eh names,
    // so these four bytes must match the request before it runs.
    const auto table = static_cast<std::uint16_t>(kPrivateTable);
    engine.SetByte(table + bios::kParameterEndOfTrack, sectorsPerTrack);
    engine.SetByte(table + bios::kParameterFormatGapLength, gap);
    engine.SetByte(table + bios::kParameterFormatFillByte, fill);
    engine.SetByte(table + bios::kParameterSizeCode, sizeCode);
    // Vector 1Eh must point at the patched table before the interrupt; setting the bytes alone
    // would leave the BIOS reading the old table.
    DosSetVector(engine, bios::kVectorDisketteParameters, engine.At(kPrivateTable));

    // The request starts as a copy, so CH, DH and DL pass through unchanged. Only the function,
    // the count and ES:BX (the list at module offset 49) are replaced.
    bios::Registers request = registers;
    request.setAh(bios::kFunctionFormatTrack);
    request.setAl(sectorsPerTrack);
    request.es = engine.segment();
    request.bx = kAddressFieldList;
    engine.Interrupt(bios::kVectorDiskette, request);
    // Only AX goes back to the caller; any other register the BIOS changed stays in the local
    // copy.
    registers.ax = BiosStatus(request);
}

// Sets the list's track address without touching the parameter table or the drive.
void SetTrackAddress(EngineModule& engine, bios::Registers& registers) {
    StampTrackAddress(engine, registers.ch(), registers.dh());
}

}  // namespace duvo::engine
