#pragma once

#include <array>
#include <cstdint>

#include "platform/bios/diskette_function.h"
#include "platform/bios/diskette_request.h"
#include "platform/bios/real_mode_memory.h"
#include "platform/bios/registers.h"
#include "platform/bios/sector_transfer.h"
#include "platform/floppy/density.h"
#include "platform/floppy/floppy_drive.h"

namespace duvo::bios {

// The BIOS's interrupt 13h diskette services for units 0..3: reset (00h), read (02h), write (03h),
// verify (04h), format track (05h) and set media type for format (18h). Every request reads the
// parameter table vector 1Eh points to at that moment. Results: AH the status (also kept at
// 40:41), carry set on error, AL the sectors transferred by 02h..04h. Reset works on the whole
// controller, whatever DL says: every unit. It writes no disk to its file; that is done when the
// user's operation ends.
//
// Density: each unit has a current density, at first the drive's highest. Until set media type
// fixes it, a read, write or verify that finds no address marks follows the recording to another
// density the drive handles, as an AT BIOS does, so any disk put in reads. Reset and a change of
// disk unfix it again. A change of disk is otherwise not reported: the first request after it
// simply works (no "disk changed" status).
class DisketteServices {
  public:
    using Drives = std::array<floppy::FloppyDrive*, kDisketteUnits>;  // null: no drive at that unit

    DisketteServices(RealModeMemory& memory, const Drives& drives);

    void Handle(Registers& registers);

  private:
    struct UnitState {
        floppy::Density density = floppy::Density::Double;
        bool fixed = false;
        unsigned seenChanges = 0;  // the drive's change count when the BIOS last looked
    };

    std::uint8_t Reset();
    std::uint8_t Transfer(TransferKind kind, Registers& registers);
    std::uint8_t HostTransfer(TransferKind kind, const DisketteRequest& request, floppy::FloppyDrive& drive,
                              Registers& registers);
    std::uint8_t FormatTrack(const Registers& registers);
    std::uint8_t SetMediaType(Registers& registers);

    // The drive at the unit when it holds a disk (or is a real drive, whose disk only the hardware
    // knows of), its state brought up to date; null otherwise.
    floppy::FloppyDrive* DriveWithMedium(std::uint8_t unit);
    DisketteParameters CurrentParameters() const;

    RealModeMemory& memory_;
    Drives drives_;
    std::array<UnitState, kDisketteUnits> units_;
};

}  // namespace duvo::bios
