#pragma once

#include <string>

#include "engine/floppy_drive_table.h"
#include "platform/user/dialog.h"

namespace duvo::app {

// Prompt kinds besides the DiskTypes 0 .. 11.
inline constexpr int kPromptFormattedDisk = 13;  // "previously formatted"
inline constexpr int kPromptCopySource = 14;     // "SOURCE"
inline constexpr int kPromptCopyTarget = 15;     // the density of the image about to be written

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

// The density word and the disk icon (its control id) of a prompt kind. For kind 15 they follow
// `imageDiskType`, the image's diskType. Kinds never passed (12, 16 and above, or 15 with an image
// type of no density) show UNK_ICON and the word of an unknown disk, "TARGET ".
struct PromptDensity {
    const char* word;
    int icon;
};
PromptDensity PromptDensityOf(int promptKind, int imageDiskType = -1);

// Hides icons 599 .. 606 and shows the disk icon of the kind. With a drive, 126 says "Insert %s disk
// into drive %c:" and the drive's icon shows; without one, 126 gets `summary` and no drive icon shows.
// Controls the box lacks are left alone.
void PromptDiskText(int promptKind, const engine::FloppyDriveEntry* drive, user::Dialog& box,
                    const std::string& summary = {}, int imageDiskType = -1);

}  // namespace duvo::app
