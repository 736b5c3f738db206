#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/machine.h"
#include "fuzz_home.h"

namespace duvo::fuzz {

// The PC of the whole run, built once in the fuzz home: A: a 2.88 meg drive (which reads every
// density) with no disk, C: the folder drive_c; the disk engine started.
inline app::Machine& FuzzMachine() {
    static const std::unique_ptr<app::Machine> machine = [] {
        constexpr std::string_view kDrives = "[A:]\nType=floppy\nKind=2880\n[C:]\nType=fixed\nFolder=drive_c\n";
        std::filesystem::create_directories(FuzzHome() / "drive_c");
        WriteInput(FuzzHome() / drives::kDriveMapFileName, reinterpret_cast<const std::uint8_t*>(kDrives.data()),
                   kDrives.size());
        auto made = std::make_unique<app::Machine>(std::move(drives::DriveMap::Load(FuzzHome()).map));
        made->hostBridge().Start();
        return made;
    }();
    return *machine;
}

}  // namespace duvo::fuzz
