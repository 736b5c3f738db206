#include "app/drive_listing.h"

#include <algorithm>
#include <cstddef>

#include "formats/drive_kind_table.h"
#include "platform/drives/drive_letter.h"

namespace duvo::app {

namespace {
constexpr const char* kFixedDiskName = "fixed disk";
constexpr std::size_t kKindColumn = 16;  // "1.44 meg drive" and two spaces
}  // namespace

std::string DriveListingLine(const drives::DriveMap& map, char letter) {
    std::string kind = kFixedDiskName;
    std::string place = map.Folder(letter).string();
    bool writeProtected = false;
    if (const floppy::FloppyDrive* drive = map.Floppy(letter)) {
        kind = formats::DriveKindName(drive->kind());
        place = drive->HasMedium() ? drive->mediumFile().string() : "no disk";
        writeProtected = drive->HasMedium() && drive->medium()->writeProtected();
    }
    kind.resize(std::max(kind.size() + 2, kKindColumn), ' ');
    return drives::DriveName(letter) + "  " + kind + place + (writeProtected ? "  write-protected" : "");
}

}  // namespace duvo::app
