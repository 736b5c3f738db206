#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/program.h"
#include "browse/mac_entry_texts.h"
#include "platform/user/dialog_template.h"

namespace duvo::browse {

// The controls of MAC_DIR.
namespace mac_directory {
inline constexpr int kVolumeName = 170;  // "Volume is ..."
inline constexpr int kCreated = 149;
inline constexpr int kCounts = 111;
inline constexpr int kBytes = 151;
inline constexpr int kDisplayList = 150;
inline constexpr int kSortByName = 155;  // 155 .. 158: sort modes 0 .. 3; "Type" (156) is disabled
inline constexpr int kSortByType = 156;
inline constexpr int kSortByDate = 158;
inline constexpr int kReverse = 159;
inline constexpr int kOk = 101;
}  // namespace mac_directory

extern const user::DialogTemplate kMacDirectoryTemplate;  // MAC_DIR

// What one opening of MAC_DIR keeps: the folder shown, its parent, and its entries.
struct MacDirectoryState {
    explicit MacDirectoryState(int drive) : drive(drive) {}

    int drive;  // in the FloppyDriveTable
    std::uint32_t folder = disk_formats::kRootFolderId;
    std::uint32_t parent = disk_formats::kRootParentId;
    std::vector<std::string> folders;  // entry texts, in the lists' order
    std::vector<std::string> files;
};

bool DO_MACDIR(app::Program& program, MacDirectoryState& state, user::Dialog& dialog,
               const user::Message& message);

// The "Mac Directory Display" of the Macintosh disk recognition has just found in floppy drive
// `drive`, from its root folder, as a modal dialog.
void ShowMacDirectory(app::Program& program, int drive);

}  // namespace duvo::browse
