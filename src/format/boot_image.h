#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/settings.h"
#include "format/format_request.h"
#include "disk_formats/boot_sector_layout.h"
#include "disk_formats/boot_sector_templates.h"

namespace duvo::format {

// The boot sector followed by the first three bytes of FAT 1 (the FAT head): what is written to the
// first two sectors of a DOS disk.
inline constexpr std::size_t kBootImageSize = disk_formats::kBootSectorSize + 3;
using BootImage = std::array<std::uint8_t, kBootImageSize>;

// CBOOT_BIN whenever BootFromC names a drive; otherwise BOOT7_BIN from DOS 7 on, unless ForceOld
// asks for the older loader.
disk_formats::BootTemplate ChooseBootTemplate(int dosMajorVersion, int forceOld, int bootFromC);

// A file name in directory form: "IO.SYS" -> "IO      SYS". At most 8 characters before the dot
// and 3 after it, blank-padded, in upper case: the boot program compares it with directory entries,
// which hold names in upper case.
std::array<char, disk_formats::kBootFileNameSize> DirectoryFormName(std::string_view fileName);

// The label field of the boot sector and of the media ID: "NO NAME    ", or, when "Volume label" is
// checked, the label text blank-padded and cut to 11 characters, in upper case: DOS keeps the root
// directory's copy in upper case, and a volume whose two copies differ is a damaged one.
std::array<char, disk_formats::kBootLabelSize> VolumeLabelField(const FormatRequest& request);

// The request's serial number (when "Serial number" is checked) and label field, written into any
// boot image. A boot block kept from the old disk gets them too: the old label's root directory entry
// is gone with cylinder 0, and a boot sector that still named it would contradict the root.
void WriteVolumeIdentity(BootImage& image, const FormatRequest& request);

// The boot image of a new volume: the template the settings and the DOS version choose, with the
// two boot messages, the boot drive, the serial number and label the request asks for, and the names
// of the two boot files. The parameter block is still the template's.
BootImage BuildBootImage(const app::Settings& settings, int dosMajorVersion, const FormatRequest& request);

// The parameter block of the request's disk type and cylinders (with 512-byte sectors, one reserved
// sector and two heads) and the FAT head, written into any boot image: a template's or the one read
// from the disk. Nothing for a type without a FAT.
void WriteParameterBlock(BootImage& image, const FormatRequest& request);

}  // namespace duvo::format
