#include "platform/bios/media_type_table.h"

namespace duvo::bios {

std::optional<int> FindMediaType(floppy::DriveKind drive, std::uint16_t lastCylinder, std::uint8_t sectorsPerTrack) {
    for (int index = 0; index < kMediaTypeCount; ++index) {
        const MediaType& type = kMediaTypeTable[index];
        if (type.drive == drive && type.lastCylinder == lastCylinder && type.sectorsPerTrack == sectorsPerTrack) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace duvo::bios
