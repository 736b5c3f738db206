/*
 * Names drive kinds by their kilobyte count and parses those names back.
 */
#include "platform/floppy/drive_kind.h"

namespace duvo::floppy {

std::string DriveKindCode(DriveKind kind) {
    return std::to_string(CapabilitiesOf(kind).kilobytes);
}

bool ParseDriveKind(std::string_view text, DriveKind& out) {
    for (int i = 0; i < kDriveKindCount; ++i) {
        // Each kind's code is rebuilt and compared, so only exact text such as "1440" matches.
        if (text == DriveKindCode(static_cast<DriveKind>(i))) {
            out = static_cast<DriveKind>(i);
            return true;
        }
    }
    return false;
}

}  // namespace duvo::floppy
