#pragma once

#include <string_view>

#include "disk_formats/disk_type.h"
#include "platform/floppy/drive_kind.h"

namespace duvo::disk_formats {

using floppy::DriveKind;

// What the program knows of each kind of floppy drive.
struct DriveKindRow {
    const char* name;            // shown beside the drive list of the main dialog
    const char* icon;            // the disk icon shown beside it
    std::string_view typeList;   // the disk types it formats, in list order: '0' + type (':' is 10, ';' is 11)
    const char* rememberedBy;    // settings key holding the list position last chosen
};

inline constexpr DriveKindRow kDriveKindTable[floppy::kDriveKindCount] = {
    {"360 k drive", "DISK5L_ICON", "01", "Type360"},           // 5.25-inch double density
    {"720 k drive", "DISK3L_ICON", "23", "Type720"},           // 3.5-inch double density
    {"1.2 meg drive", "DISK5H_ICON", "0145", "Type1200"},      // 5.25-inch high density
    {"1.44 meg drive", "DISK3H_ICON", "236789", "Type1440"},   // 3.5-inch high density
    {"2.88 meg drive", "DISK3E_ICON", "236789:;", "Type2880"}, // 3.5-inch extra-high density
};

constexpr const DriveKindRow& DriveKindRowOf(DriveKind kind) { return kDriveKindTable[static_cast<int>(kind)]; }

constexpr const char* DriveKindName(DriveKind kind) { return DriveKindRowOf(kind).name; }
constexpr const char* DriveKindIcon(DriveKind kind) { return DriveKindRowOf(kind).icon; }

// Number of disk types a drive of this kind offers.
constexpr int TypeCount(DriveKind kind) { return static_cast<int>(DriveKindRowOf(kind).typeList.size()); }

// The disk type at a position of the kind's list; callers keep 0 <= position < TypeCount(kind).
constexpr DiskType TypeAt(DriveKind kind, int position) {
    return DiskType{DriveKindRowOf(kind).typeList[position] - '0'};
}

// The position of a type in the kind's list; -1 when the kind does not format it.
constexpr int PositionOf(DriveKind kind, DiskType type) {
    const std::size_t at = DriveKindRowOf(kind).typeList.find(static_cast<char>('0' + type.number()));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace duvo::disk_formats
