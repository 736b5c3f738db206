#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/bios/diskette_parameter_table.h"
#include "platform/floppy/density.h"
#include "platform/floppy/drive_kind.h"

namespace duvo::bios {

// A media type that set media type (18h) knows: a drive kind with the last cylinder and sectors per
// track asked for, the density that recording needs and the parameter table that goes with it.
struct MediaType {
    floppy::DriveKind drive;
    std::uint16_t lastCylinder;
    std::uint8_t sectorsPerTrack;
    floppy::Density density;
    DisketteParameters parameters;
};

// Every media type, in the order their parameter tables lie in ROM.
std::span<const MediaType> MediaTypes();

// The index of the media type for that request; nothing when the drive kind has no such type.
std::optional<int> FindMediaType(floppy::DriveKind drive, std::uint16_t lastCylinder,
                                 std::uint8_t sectorsPerTrack);

}  // namespace duvo::bios
