/*
 * Builds one line of text per drive letter for a listing. The line starts from the fixed-disk
 * defaults: the kind "fixed disk" and the letter's folder. When the letter holds a floppy drive,
 * these are replaced by its kind name, its disk file or device, its write protection and its
 * defect list.
 */
#include "app/drive_listing.h"

#include <algorithm>
#include <cstddef>

#include "disk_formats/drive_kind_table.h"
#include "platform/drives/drive_letter.h"

namespace duvo::app {

namespace {
constexpr const char* kFixedDiskName = "fixed disk";
constexpr std::size_t kKindColumn = 16;  // "1.44 meg drive" and two spaces
}  // namespace

namespace {

// "  defects 39:1 5:0:7": where the disk is flawed, the whole track when no sector is named.
std::string DefectList(const floppy::Medium& medium) {
    std::string list;
    for (const floppy::Defect& defect : medium.defects()) {
        list += " " + std::to_string(defect.cylinder) + ":" + std::to_string(defect.head);
        if (defect.sector != 0) list += ":" + std::to_string(defect.sector);
    }
    return list.empty() ? list : "  defects" + list;
}

}  // namespace

std::string DriveListingLine(const drives::DriveMap& map, char letter) {
    std::string kind = kFixedDiskName;
    std::string place = map.Folder(letter).string();
    bool writeProtected = false;
    std::string defects;
    if (const floppy::FloppyDrive* drive = map.Floppy(letter)) {
        kind = disk_formats::DriveKindName(drive->kind());
        place = drive->HasMedium() ? drive->mediumFile().string() : "no disk";
        // A device mapped to the letter replaces the disk file's name in the line; host() tells
        // whether that real drive was opened.
        if (const std::filesystem::path device = map.Device(letter); !device.empty())
            place = device.string() + (drive->host() ? "  real drive" : "  real drive, not opened");
        writeProtected = drive->HasMedium() && drive->medium()->writeProtected();
        if (drive->HasMedium()) defects = DefectList(*drive->medium());
    }
    // Pads the kind to 16 columns so that the places line up, and a longer name still gets two
    // spaces after it. For example, "fixed disk" has 10 characters and gets six spaces.
    kind.resize(std::max(kind.size() + 2, kKindColumn), ' ');
    return drives::DriveName(letter) + "  " + kind + place + (writeProtected ? "  write-protected" : "") +
           defects;
}

}  // namespace duvo::app
