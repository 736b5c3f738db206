/*
 * Sets up the emulated BIOS's power-on state: diskette parameter tables in ROM, and the diskette
 * handler registered with the dispatcher at the address vector 13h points to. Vector 1Eh points at
 * the default table, and the equipment and memory words are written to the data area.
 */
#include "platform/bios/bios.h"

#include <span>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/bios_rom.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/bios/media_type_table.h"

namespace duvo::bios {

namespace {

// Bit 0: diskette drives installed; bits 6-7: how many, less one (up to the last unit that has one).
std::uint16_t EquipmentWord(const DisketteServices::Drives& drives) {
    // Example: units 0 and 2 present give units = 3, so bits 6-7 hold 2 and the word is 0x0081;
    // the empty unit 1 is still counted.
    int units = 0;
    for (int unit = 0; unit < kDisketteUnits; ++unit) {
        if (drives[unit] != nullptr) units = unit + 1;
    }
    if (units == 0) return 0;
    return static_cast<std::uint16_t>(0x0001 | (units - 1) << 6);
}

// A paragraph is 16 bytes, so 64 paragraphs make one KiB, and the end segment divided by 64 is
// conventional memory in KiB.
constexpr std::uint16_t kConventionalKilobytes = ConventionalMemory::kEndSegment / 64;

}  // namespace

// memory_ is declared before disketteServices_, so it is already constructed when the services
// receive it.
Bios::Bios(const DisketteServices::Drives& drives) : disketteServices_(memory_, drives) {
    WriteDisketteParameters(memory_, kDefaultParameterTableAddress, kDefaultDisketteParameters);
    const std::span<const MediaType> mediaTypes = MediaTypes();
    // Media type i's table lies at MediaParameterTableAddress(i), one table size past the one
    // before, starting right after the default table.
    for (std::size_t index = 0; index < mediaTypes.size(); ++index) {
        WriteDisketteParameters(memory_, MediaParameterTableAddress(static_cast<int>(index)),
                                mediaTypes[index].parameters);
    }
    // The handler is keyed by its ROM address, the value that vector 13h receives below.
    dispatcher_.Register(kDisketteHandlerAddress,
                         [this](Registers& registers) { disketteServices_.Handle(registers); });
    SetVector(memory_, kVectorDiskette, kDisketteHandlerAddress);
    SetVector(memory_, kVectorDisketteParameters, kDefaultParameterTableAddress);
    memory_.WriteWord(kEquipmentWord, EquipmentWord(drives));
    memory_.WriteWord(kBaseMemoryKilobytes, kConventionalKilobytes);
}

}  // namespace duvo::bios
