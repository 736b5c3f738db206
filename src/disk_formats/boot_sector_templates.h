#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "disk_formats/boot_sector_layout.h"

namespace duvo::disk_formats {

// The three boot sector templates. Each is a complete FAT12 boot sector with the 360 k parameter
// block; the DOS volume writer fills in the disk type's values, the label, the serial number, the
// messages, the boot file names and, for CBOOT_BIN, the boot drive (see boot_sector_layout.h).
enum class BootTemplate {
    kBoot,   // BOOT_BIN: loads the two boot files of DOS versions before 7
    kBoot7,  // BOOT7_BIN: loads the first boot file of DOS 7
    kCBoot,  // CBOOT_BIN: passes the boot on to a hard disk
};

// The resource name: "BOOT_BIN", "BOOT7_BIN" or "CBOOT_BIN".
std::string_view BootTemplateName(BootTemplate which);

std::span<const std::uint8_t, kBootSectorSize> BootTemplateBytes(BootTemplate which);

}  // namespace duvo::disk_formats
