/*
 * Checks memory just after a Bios is built from four drive slots. The checks cover two interrupt
 * vectors, the parameter table those vectors lead to, and words in the data area.
 */
#include "platform/bios/bios.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/bios_rom.h"
#include "platform/bios/interrupt_vector_table.h"

namespace duvo::bios {
namespace {

TEST(BiosPowerOn, VectorsPointAtTheDisketteServicesAndTheRomParameterTable) {
    floppy::FloppyDrive driveA(floppy::DriveKind::k1440);
    floppy::FloppyDrive driveB(floppy::DriveKind::k2880);
    const Bios bios({&driveA, &driveB, nullptr, nullptr});
    const RealModeMemory& memory = bios.memory();

    // Vector 1Eh must point at the address where the table is read below. F000:EFC7 is 0xF0000 +
    // 0xEFC7, which is the linear address 0xFEFC7.
    EXPECT_EQ(GetVector(memory, 0x13), (FarPointer{0xF000, 0xEC59}));
    EXPECT_EQ(GetVector(memory, 0x1E), (FarPointer{0xF000, 0xEFC7}));
    std::vector<std::uint8_t> table(11);
    memory.ReadBlock(0xFEFC7, table);
    EXPECT_EQ(table,
              (std::vector<std::uint8_t>{0xDF, 0x02, 0x25, 0x02, 0x12, 0x1B, 0xFF, 0x6C, 0xF6, 0x0F, 0x08}));

    EXPECT_EQ(memory.ReadWord(0x410), 0x0041);  // diskettes installed, two of them
    // The BIOS data area word at 0x413 holds conventional memory in kilobytes, here 640.
    EXPECT_EQ(memory.ReadWord(0x413), 640);
    EXPECT_EQ(memory.ReadByte(0x441), 0);
}

// A drive at unit 2, with units 0 and 1 empty, still counts as three units. 0x0081 has bit 0 set
// and 2 in bits 6-7, which is one less than three. With no drives at all, the word is 0.
TEST(BiosPowerOn, EquipmentWordCountsUnitsUpToTheLastDrive) {
    floppy::FloppyDrive drive(floppy::DriveKind::k720);
    EXPECT_EQ(Bios({nullptr, nullptr, nullptr, nullptr}).memory().ReadWord(kEquipmentWord), 0x0000);
    EXPECT_EQ(Bios({&drive, nullptr, nullptr, nullptr}).memory().ReadWord(kEquipmentWord), 0x0001);
    EXPECT_EQ(Bios({nullptr, nullptr, &drive, nullptr}).memory().ReadWord(kEquipmentWord), 0x0081);
}

}  // namespace
}  // namespace duvo::bios
