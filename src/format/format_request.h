#pragma once

#include <cstdint>
#include <string>

#include "disk_formats/disk_type.h"

namespace duvo::format {

// The user's choices for one format, taken from the main dialog when "Do Format" is pressed. A quick
// format replaces the type and the cylinders by those of the disk it finds.
struct FormatRequest {
    int drive = 0;  // index into the FloppyDriveTable
    disk_formats::DiskType diskType;
    int cylinders = 0;
    bool verify = false;         // 115
    bool includeSystem = false;  // 117 "Include system from >>"
    bool keepBootBlock = false;  // 120 "Keep original boot block"
    bool quickFormat = false;    // 147
    bool includeLabel = false;   // 153 "Volume label"
    bool secureFormat = false;   // 174
    bool includeSerial = false;  // 162 "Serial number"
    std::string label;           // field 149, at most 11 characters
    std::string serialText;      // field 163, at most 8 characters
    std::uint32_t serial = 0;    // the serial text read as hexadecimal
    char systemDrive = 'C';      // the drive the system files come from (list 118)
};

}  // namespace duvo::format
