#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"
#include "platform/floppy/density.h"
#include "platform/floppy/floppy_drive.h"
#include "platform/floppy/medium.h"

namespace duvo::bios::fixtures {

// Every sector of a test disk starts with its own cylinder, head and record, so a buffer shows
// which sectors landed where.
using SectorPlace = std::tuple<int, int, int>;

inline constexpr int kTestCylinders = 80;
inline constexpr std::uint8_t kTestFill = 0xE5;

// A disk with every track of the first 80 cylinders formatted: `sectorsPerTrack` sectors of 512
// bytes numbered from 1, recorded at `density`.
floppy::Medium FormattedDisk(floppy::Density density, int sectorsPerTrack);

// A BIOS with a 1.44 meg drive at unit 0 holding a formatted 1.44 meg disk, a 2.88 meg drive at
// unit 1 holding nothing, and no drives at units 2 and 3.
struct DisketteMachine {
    static constexpr FarPointer kBuffer{0x2000, 0x0000};

    floppy::FloppyDrive driveA{floppy::DriveKind::k1440};
    floppy::FloppyDrive driveB{floppy::DriveKind::k2880};
    Bios bios{{&driveA, &driveB, nullptr, nullptr}};

    DisketteMachine() { driveA.Insert(FormattedDisk(floppy::Density::High, 18)); }

    floppy::Medium& diskA() { return *driveA.medium(); }

    // INT 13h with the operands where a diskette request carries them (CH the cylinder, CL the sector,
    // AL the count); ES:BX is kBuffer.
    Registers Int13(std::uint8_t function, std::uint8_t unit, int cylinder = 0, int head = 0, int sector = 1,
                    int count = 1);

    // Patches a byte of the table vector 1Eh points to now.
    void PatchTable(int offset, std::uint8_t value);

    // The place stamped at the start of the `index`th sector-sized piece of the buffer.
    SectorPlace PlaceInBuffer(int index, int sectorBytes = 512) const;
    std::vector<std::uint8_t> BufferBytes(std::size_t count) const;
    void FillBuffer(const std::vector<std::uint8_t>& bytes);
};

}  // namespace duvo::bios::fixtures
