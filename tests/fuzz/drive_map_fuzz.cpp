// DRIVES.INI as start-up reads it: every letter's drive, kind, disk file and folder, then the disks
// saved as at the end of a run.
#include <cstdint>

#include "fuzz_home.h"
#include "platform/drives/drive_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duvo;
    fuzz::WriteInput(fuzz::FuzzHome() / drives::kDriveMapFileName, data, size);
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(fuzz::FuzzHome());
    for (char letter : loaded.map.Letters()) {
        loaded.map.TypeOf(letter);
        loaded.map.BiosUnit(letter);
    }
    loaded.map.FlushAll();
    return 0;
}
