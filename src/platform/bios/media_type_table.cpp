#include "platform/bios/media_type_table.h"

namespace duvo::bios {

namespace {

using floppy::Density;
using floppy::DriveKind;

// Parameter tables, by sectors per track and data rate.
constexpr DisketteParameters k9At250 = {0xDF, 0x02, 0x25, 0x02, 0x09, 0x2A, 0xFF, 0x50, 0xF6, 0x0F, 0x08};
constexpr DisketteParameters k9At300 = {0xDF, 0x02, 0x25, 0x02, 0x09, 0x23, 0xFF, 0x50, 0xF6, 0x0F, 0x08};
constexpr DisketteParameters k15At500 = {0xDF, 0x02, 0x25, 0x02, 0x0F, 0x1B, 0xFF, 0x54, 0xF6, 0x0F, 0x08};
constexpr DisketteParameters k18At500 = {0xDF, 0x02, 0x25, 0x02, 0x12, 0x1B, 0xFF, 0x6C, 0xF6, 0x0F, 0x08};
constexpr DisketteParameters k36At1000 = {0xDF, 0x02, 0x25, 0x02, 0x24, 0x1B, 0xFF, 0x53, 0xF6, 0x0F, 0x08};

constexpr MediaType kMediaTypeTable[] = {
    {DriveKind::k360, 39, 9, Density::Double, k9At250},     // 360 k in 360 k drive
    {DriveKind::k720, 79, 9, Density::Double, k9At250},     // 720 k in 720 k drive
    {DriveKind::k1200, 39, 9, Density::Double, k9At300},    // 360 k in 1.2 meg drive
    {DriveKind::k1200, 79, 15, Density::High, k15At500},    // 1.2 meg in 1.2 meg drive
    {DriveKind::k1440, 79, 9, Density::Double, k9At250},    // 720 k in 1.44 meg drive
    {DriveKind::k1440, 79, 18, Density::High, k18At500},    // 1.44 meg in 1.44 meg drive
    {DriveKind::k2880, 79, 9, Density::Double, k9At250},    // 720 k in 2.88 meg drive
    {DriveKind::k2880, 79, 18, Density::High, k18At500},    // 1.44 meg in 2.88 meg drive
    {DriveKind::k2880, 79, 36, Density::Extra, k36At1000},  // 2.88 meg in 2.88 meg drive
};

}  // namespace

std::span<const MediaType> MediaTypes() {
    return kMediaTypeTable;
}

std::optional<int> FindMediaType(floppy::DriveKind drive, std::uint16_t lastCylinder,
                                 std::uint8_t sectorsPerTrack) {
    const std::span<const MediaType> types = MediaTypes();
    for (std::size_t index = 0; index < types.size(); ++index) {
        const MediaType& type = types[index];
        if (type.drive == drive && type.lastCylinder == lastCylinder &&
            type.sectorsPerTrack == sectorsPerTrack) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

}  // namespace duvo::bios
