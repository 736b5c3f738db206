#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::browse {

// The controls of DIR.
namespace dos_directory {
inline constexpr int kCapacity = 170;   // "Disk is formatted as %d k bytes"
inline constexpr int kVolumeLine = 149;
inline constexpr int kCounts = 111;     // "%d files, %d dirs found in %s"
inline constexpr int kBytes = 151;      // used and free bytes
inline constexpr int kDisplayList = 150;
inline constexpr int kSortByName = 155;  // 155 .. 158: sort modes 0 .. 3
inline constexpr int kSortByDate = 158;
inline constexpr int kReverse = 159;
inline constexpr int kOk = 101;
}  // namespace dos_directory

extern const user::DialogTemplate kDosDirectoryTemplate;  // DIR

// What one opening of DIR keeps between its listings.
struct DosDirectoryState {
    DosDirectoryState(int drive, char letter) : drive(drive), letter(letter) {}

    int drive;  // in the FloppyDriveTable
    char letter;
    std::uint32_t freeBytes = 0;           // from the first listing on
    std::vector<std::string> directories;  // "[SUB]", "[..]"
    std::vector<std::string> records;      // the file records
};

bool DO_DIR(app::Program& program, DosDirectoryState& state, user::Dialog& dialog, const user::Message& message);

// The "Disk Directory" of the DOS disk in floppy drive `drive`, which recognition has just found, as a
// modal dialog. The drive's current directory is what the user left it at.
void ShowDosDirectory(app::Program& program, int drive);

}  // namespace duvo::browse
