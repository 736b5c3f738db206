/*
 * Chooses the density word and disk icon that the insert-disk prompts show, and fills a prompt box
 * with them. PromptKindOf turns a stored number into a PromptKind. PromptDensityOf turns that kind
 * into a PromptDensity, either from the per-type row table or from one of the fixed entries.
 * PromptDiskText then hides the box's disk and drive icons, shows the chosen disk icon, and writes
 * the prompt line with the drive letter and drive icon, or the summary when there is no drive.
 */
#include "app/prompt_disk_text.h"

#include <cstdio>

#include "disk_formats/disk_type_table.h"
#include "platform/floppy/drive_kind.h"

namespace duvo::app {

namespace {

namespace icon = prompt_icon;

// The density of each DiskType, by its row.
constexpr PromptDensity kTypeDensity[disk_formats::kDiskTypeCount] = {
    {"DoubleDensity", icon::kDisk5Low},       // 360 k (DOS)
    {"DoubleDensity", icon::kDisk5Low},       // 420 k (DUVO)
    {"DoubleDensity", icon::kDisk3Low},       // 720 k (DOS)
    {"DoubleDensity", icon::kDisk3Low},       // 800 k (DUVO)
    {"HighDensity", icon::kDisk5High},        // 1.2 meg (DOS)
    {"HighDensity", icon::kDisk5High},        // 1.4 meg (DUVO)
    {"HighDensity", icon::kDisk3High},        // 1.44 meg (DOS)
    {"HighDensity", icon::kDisk3High},        // 1.44 meg (MAC)
    {"HighDensity", icon::kDisk3High},        // 1.6 meg (DUVO)
    {"HighDensity", icon::kDisk3High},        // 1.7 meg (DMF)
    {"ExtraHighDensity", icon::kDisk3Extra},  // 2.88 meg (DOS)
    {"ExtraHighDensity", icon::kDisk3Extra},  // 3.2 meg (DUVO)
};

constexpr PromptDensity kFormattedDisk = {"previously formatted", icon::kUnknownDisk};
constexpr PromptDensity kSourceDisk = {"SOURCE", icon::kUnknownDisk};
constexpr PromptDensity kUnknownTarget = {"TARGET ", icon::kUnknownDisk};  // its space stands before "disk"
constexpr PromptDensity kImageType15 = {"HighDensity", icon::kDisk3High};
constexpr int kImageHighDensityType = 15;

// A DiskType that is not valid falls back to the unknown entry instead of indexing past the row
// table.
PromptDensity TypeDensity(disk_formats::DiskType type) {
    return type.valid() ? kTypeDensity[type.number()] : kUnknownTarget;
}

}  // namespace

PromptKind PromptKindOf(int number) {
    constexpr int kFirstOwnKind = 13;
    // Because kCopyTarget is the last enumerator, this accepts 13, 14 and 15; for example 14 gives
    // 14 - 13 = 1, which is kCopySource. Every other number, whether or not it has a row, becomes
    // a DiskType.
    if (number >= kFirstOwnKind && number <= kFirstOwnKind + static_cast<int>(PromptFor::kCopyTarget))
        return static_cast<PromptFor>(number - kFirstOwnKind);
    return disk_formats::DiskType{number};
}

PromptDensity PromptDensityOf(PromptKind kind, int imageDiskType) {
    if (const auto* type = std::get_if<disk_formats::DiskType>(&kind)) return TypeDensity(*type);
    switch (std::get<PromptFor>(kind)) {
        case PromptFor::kFormattedDisk:
            return kFormattedDisk;
        case PromptFor::kCopySource:
            return kSourceDisk;
        case PromptFor::kCopyTarget:
            // Image type 15 is answered here before the row lookup, so it shows the high-density
            // word with the kDisk3High icon.
            if (imageDiskType == kImageHighDensityType) return kImageType15;
            return TypeDensity(disk_formats::DiskType{imageDiskType});
    }
    // Reached only when the PromptFor holds a value outside its three enumerators.
    return kUnknownTarget;
}

void PromptDiskText(PromptKind kind, const engine::FloppyDriveEntry* drive, user::Dialog& box,
                    const std::string& summary, int imageDiskType) {
    // The loop stops at the three-inch drive icon, so kArrow keeps its visibility.
    for (int id = icon::kUnknownDisk; id <= icon::kThreeInchDrive; ++id) box.ShowControl(id, false);
    const PromptDensity density = PromptDensityOf(kind, imageDiskType);
    box.ShowControl(density.icon, true);
    if (!drive) {
        box.SetText(kPromptText, summary);
        return;
    }
    char text[64];
    // The 64-byte buffer truncates a longer line. dosDrive 0 gives A: and 1 gives B:.
    std::snprintf(text, sizeof text, "Insert %s disk into drive %c:", density.word, 'A' + drive->dosDrive);
    box.SetText(kPromptText, text);
    const bool fiveInch =
        drive->driveKind == floppy::DriveKind::k360 || drive->driveKind == floppy::DriveKind::k1200;
    box.ShowControl(fiveInch ? icon::kFiveInchDrive : icon::kThreeInchDrive, true);
}

}  // namespace duvo::app
