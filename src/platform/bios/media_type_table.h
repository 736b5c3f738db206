#pragma once

#include <cstdint>
#include <optional>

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

// Parameter tables, by sectors per track and data rate.
inline constexpr DisketteParameters kParameters9At250 = {
    0xDF, 0x02, 0x25, 0x02, 0x09, 0x2A, 0xFF, 0x50, 0xF6, 0x0F, 0x08};
inline constexpr DisketteParameters kParameters9At300 = {
    0xDF, 0x02, 0x25, 0x02, 0x09, 0x23, 0xFF, 0x50, 0xF6, 0x0F, 0x08};
inline constexpr DisketteParameters kParameters15At500 = {
    0xDF, 0x02, 0x25, 0x02, 0x0F, 0x1B, 0xFF, 0x54, 0xF6, 0x0F, 0x08};
inline constexpr DisketteParameters kParameters18At500 = {
    0xDF, 0x02, 0x25, 0x02, 0x12, 0x1B, 0xFF, 0x6C, 0xF6, 0x0F, 0x08};
inline constexpr DisketteParameters kParameters36At1000 = {
    0xDF, 0x02, 0x25, 0x02, 0x24, 0x1B, 0xFF, 0x53, 0xF6, 0x0F, 0x08};

inline constexpr MediaType kMediaTypeTable[] = {
    {floppy::DriveKind::k360, 39, 9, floppy::Density::Double, kParameters9At250},    // 360 k in 360 k drive
    {floppy::DriveKind::k720, 79, 9, floppy::Density::Double, kParameters9At250},    // 720 k in 720 k drive
    {floppy::DriveKind::k1200, 39, 9, floppy::Density::Double, kParameters9At300},   // 360 k in 1.2 meg drive
    {floppy::DriveKind::k1200, 79, 15, floppy::Density::High, kParameters15At500},   // 1.2 meg in 1.2 meg drive
    {floppy::DriveKind::k1440, 79, 9, floppy::Density::Double, kParameters9At250},   // 720 k in 1.44 meg drive
    {floppy::DriveKind::k1440, 79, 18, floppy::Density::High, kParameters18At500},   // 1.44 meg in 1.44 meg drive
    {floppy::DriveKind::k2880, 79, 9, floppy::Density::Double, kParameters9At250},   // 720 k in 2.88 meg drive
    {floppy::DriveKind::k2880, 79, 18, floppy::Density::High, kParameters18At500},   // 1.44 meg in 2.88 meg drive
    {floppy::DriveKind::k2880, 79, 36, floppy::Density::Extra, kParameters36At1000}, // 2.88 meg in 2.88 meg drive
};

inline constexpr int kMediaTypeCount = sizeof(kMediaTypeTable) / sizeof(kMediaTypeTable[0]);

// The index of the media type for that request; nothing when the drive kind has no such type.
std::optional<int> FindMediaType(floppy::DriveKind drive, std::uint16_t lastCylinder, std::uint8_t sectorsPerTrack);

}  // namespace duvo::bios
