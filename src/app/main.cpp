#include <iostream>

#include "app/drive_listing.h"
#include "platform/drives/drive_map.h"
#include "platform/kernel/home_directory.h"

// Until the desktop window exists, the program says what it would show: its title and the drives it
// starts with.
int main() {
    duvo::kernel::HomeDirectoryResult home = duvo::kernel::FindHomeDirectory();
    if (home.path.empty()) {
        std::cerr << "duvodisk: " << home.message << "\n";
        return 1;
    }
    duvo::drives::LoadedDriveMap loaded = duvo::drives::DriveMap::Load(home.path);
    std::cout << "DUVODisk v4.2 - Floppy Disk Formatter and Copier 4.20.8\n"
              << "Home directory: " << home.path.string() << "\n\nDrives:\n";
    for (char letter : loaded.map.Letters()) {
        std::cout << "  " << duvo::app::DriveListingLine(loaded.map, letter) << "\n";
    }
    for (const duvo::drives::DriveProblem& problem : loaded.problems)
        std::cerr << "warning: " << problem.message << "\n";
    std::cout
        << "\nThe desktop window is not built yet; `duvo drive --help` shows how to manage the drives.\n";
    for (const duvo::drives::DriveProblem& problem : loaded.map.FlushAll())
        std::cerr << problem.message << "\n";
    return 0;
}
