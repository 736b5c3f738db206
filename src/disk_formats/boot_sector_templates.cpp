/*
 * Maps each boot template to its resource name and its 512-byte image. Both switches fall through
 * to the BOOT_BIN answer for kBoot and for any value outside the enum, because the kBoot case
 * breaks to the shared return.
 */
#include "disk_formats/boot_sector_templates.h"

#include "disk_formats/boot_template_images.h"

namespace duvo::disk_formats {

std::string_view BootTemplateName(BootTemplate which) {
    switch (which) {
        case BootTemplate::kBoot7:
            return "BOOT7_BIN";
        case BootTemplate::kCBoot:
            return "CBOOT_BIN";
        case BootTemplate::kBoot:
            break;
    }
    return "BOOT_BIN";
}

std::span<const std::uint8_t, kBootSectorSize> BootTemplateBytes(BootTemplate which) {
    switch (which) {
        case BootTemplate::kBoot7:
            return kBoot7BinImage;
        case BootTemplate::kCBoot:
            return kCBootBinImage;
        case BootTemplate::kBoot:
            break;
    }
    return kBootBinImage;
}

}  // namespace duvo::disk_formats
