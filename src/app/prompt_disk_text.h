#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "disk_formats/disk_type.h"
#include "engine/floppy_drive_table.h"
#include "platform/user/dialog.h"

namespace duvo::app {

// What a prompt asks for besides a disk of a DiskType.
enum class PromptFor : std::uint8_t {
    kFormattedDisk,  // "previously formatted"
    kCopySource,     // "SOURCE"
    kCopyTarget,     // the density of the image about to be written
};

// A disk of a type, or one of the prompt's own kinds.
using PromptKind = std::variant<disk_formats::DiskType, PromptFor>;

// The kind a number stands for where numbers are kept: the DiskTypes, then 13, 14 and 15 for the
// prompt's own kinds. The information box shows recognition's type this way.
PromptKind PromptKindOf(int number);

// The disk and drive icons of the prompt boxes.
namespace prompt_icon {
inline constexpr int kUnknownDisk = 599;     // UNK_ICON
inline constexpr int kDisk5Low = 600;        // DISK5L_ICON
inline constexpr int kDisk3Low = 601;        // DISK3L_ICON
inline constexpr int kDisk5High = 602;       // DISK5H_ICON
inline constexpr int kDisk3High = 603;       // DISK3H_ICON
inline constexpr int kDisk3Extra = 604;      // DISK3E_ICON
inline constexpr int kFiveInchDrive = 605;   // DRV5_ICON
inline constexpr int kThreeInchDrive = 606;  // DRV3_ICON
inline constexpr int kArrow = 607;           // ARROW_ICON
}  // namespace prompt_icon

inline constexpr int kPromptText = 126;

// The icon resource each icon control of the prompt boxes shows.
constexpr const char* PromptIconName(int id) {
    constexpr const char* kNames[] = {"UNK_ICON",    "DISK5L_ICON", "DISK3L_ICON",
                                      "DISK5H_ICON", "DISK3H_ICON", "DISK3E_ICON",
                                      "DRV5_ICON",   "DRV3_ICON",   "ARROW_ICON"};
    return kNames[id - prompt_icon::kUnknownDisk];
}

// An icon control of the prompt boxes, hidden until PromptDiskText shows it.
constexpr user::ControlTemplate PromptIcon(int id, int x, int y) {
    return {id, user::ControlKind::kIcon, PromptIconName(id), x, y, 20, 20, user::kHidden};
}

// The density word and the disk icon (its control id) of a prompt kind. For the copy's target they
// follow `imageDiskType`, the image's diskType. Types of no row (12, 16 and above), and a target image
// of a type of no density, show UNK_ICON and the word of an unknown disk, "TARGET ".
struct PromptDensity {
    const char* word;
    int icon;
};
PromptDensity PromptDensityOf(PromptKind kind, int imageDiskType = -1);

// Hides icons 599 .. 606 and shows the disk icon of the kind. With a drive, 126 says "Insert %s disk
// into drive %c:" and the drive's icon shows; without one, 126 gets `summary` and no drive icon shows.
// Controls the box lacks are left alone.
void PromptDiskText(PromptKind kind, const engine::FloppyDriveEntry* drive, user::Dialog& box,
                    const std::string& summary = {}, int imageDiskType = -1);

}  // namespace duvo::app
