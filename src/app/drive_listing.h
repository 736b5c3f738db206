#pragma once

#include <string>

#include "platform/drives/drive_map.h"

namespace duvo::app {

// One line about a drive: its letter, its kind ("1.44 meg drive") or "fixed disk", the file of the
// disk in it ("no disk") or the folder of a fixed disk, and "write-protected" when the disk is.
std::string DriveListingLine(const drives::DriveMap& map, char letter);

}  // namespace duvo::app
