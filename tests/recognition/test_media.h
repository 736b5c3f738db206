#pragma once

// Disks for recognition, made at test time: by our own tables and templates, by hfsutils, or sector by
// sector for layouts no tool makes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/floppy/medium.h"

namespace duvo::recognition::test {

inline constexpr std::size_t kSectorBytes = 512;

// A disk whose tracks hold `sectors` sectors of size code `sizeCode`, numbered from 1, every byte `fill`.
floppy::Medium FilledMedium(int cylinders, int sectors, std::uint8_t sizeCode, std::uint8_t fill);

// An empty FAT12 volume of a DOS disk type as the format lays it down: the BOOT7_BIN template with the
// type's parameters from the disk type table, the serial number and label, both FATs begun.
std::vector<std::uint8_t> ProgramDosVolume(int type, std::uint32_t serialNumber, const std::string& label);

// A "1.44 meg (MAC)" volume laid down from the MacTemplateSet: boot blocks filled with F6h, the six
// templates at their places (dates as the templates have them), every other sector zero.
std::vector<std::uint8_t> MacTemplateVolume();

// Tracks as an OS/2 XDF disk has them, sectors of mixed sizes, the first sector of the disk a boot
// sector whose parameter block says 8 sectors on an F9h medium.
floppy::Medium XdfLikeMedium();

// A 1440 KB HFS volume made by hformat with the name given, holding one file and one folder; with
// `bootBlocksF6` its first two sectors are filled as this program's format fills them. The free bytes
// hvol reports, or nothing when hfsutils failed.
struct HformatVolume {
    bool made = false;
    std::uint64_t freeBytes = 0;  // as hvol reports them
};
HformatVolume MakeHformatVolume(const std::filesystem::path& folder, const std::filesystem::path& image,
                                const std::string& name, bool bootBlocksF6);

}  // namespace duvo::recognition::test
