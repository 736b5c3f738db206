/*
 * Builds disks for recognition tests. FilledMedium and XdfLikeMedium build high-density track
 * images sector by sector through MakeSector. ProgramDosVolume and MacTemplateVolume lay out raw
 * images from the disk type table and templates, as flat vectors of 512-byte sectors in logical
 * order. MakeHformatVolume runs hfsutils from a shell on a zeroed image and can then overwrite the
 * boot blocks with the F6h fill.
 */
#include "recognition/test_media.h"

#include <algorithm>
#include <fstream>

#include "disk_formats/boot_sector_layout.h"
#include "disk_formats/boot_sector_templates.h"
#include "disk_formats/disk_type_table.h"
#include "disk_formats/mac_template_set.h"
#include "platform/base/byte_order.h"
#include "platform/dos/dos_machine.h"

namespace duvo::recognition::test {

namespace {

// Data size is 128 shifted left by the size code: code 2 gives 512 bytes and code 6 gives 8192,
// each byte set to fill.
floppy::Sector MakeSector(int cylinder, int head, int record, std::uint8_t sizeCode, std::uint8_t fill) {
    floppy::Sector sector;
    sector.id = {static_cast<std::uint8_t>(cylinder), static_cast<std::uint8_t>(head),
                 static_cast<std::uint8_t>(record), sizeCode};
    sector.data.assign(std::size_t{128} << sizeCode, fill);
    return sector;
}

// Single quotes keep spaces in the path from splitting the shell command.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

// Every head of each cylinder gets a formatted high-density track, with records numbered 1 to
// sectors.
floppy::Medium FilledMedium(int cylinders, int sectors, std::uint8_t sizeCode, std::uint8_t fill) {
    floppy::Medium medium(floppy::Density::High);
    for (int c = 0; c < cylinders; ++c) {
        for (int h = 0; h < floppy::Medium::kHeads; ++h) {
            floppy::Track& track = medium.At(c, h);
            track.formatted = true;
            track.density = floppy::Density::High;
            for (int r = 1; r <= sectors; ++r) track.sectors.push_back(MakeSector(c, h, r, sizeCode, fill));
        }
    }
    return medium;
}

std::vector<std::uint8_t> ProgramDosVolume(int type, std::uint32_t serialNumber, const std::string& label) {
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(disk_formats::DiskType{type});
    const disk_formats::DosVolumeLayout& volume = row.volume;
    // The image size comes from the table row. For example, 80 cylinders × 2 heads × 18 sectors
    // gives 2880 sectors, or 1,474,560 bytes.
    const int totalSectors = row.cylinders * disk_formats::kHeads * row.sectorsPerTrack;
    std::vector<std::uint8_t> image(totalSectors * kSectorBytes, 0);
    const auto boot = disk_formats::BootTemplateBytes(disk_formats::BootTemplate::kBoot7);
    // The template supplies the boot code and signature; the parameter fields after it are then
    // overwritten with the row's values.
    std::copy(boot.begin(), boot.end(), image.begin());
    base::StoreLe16(image, disk_formats::kBpbBytesPerSector, disk_formats::kBytesPerSector);
    image[disk_formats::kBpbSectorsPerCluster] = static_cast<std::uint8_t>(volume.sectorsPerCluster);
    base::StoreLe16(image, disk_formats::kBpbRootEntries, static_cast<std::uint16_t>(volume.rootEntries));
    // The total is stored as 16 bits, so it must fit in 65535 sectors.
    base::StoreLe16(image, disk_formats::kBpbTotalSectors, static_cast<std::uint16_t>(totalSectors));
    image[disk_formats::kBpbMediaByte] = volume.mediaByte;
    base::StoreLe16(image, disk_formats::kBpbSectorsPerFat, static_cast<std::uint16_t>(volume.sectorsPerFat));
    base::StoreLe16(image, disk_formats::kBpbSectorsPerTrack,
                    static_cast<std::uint16_t>(row.sectorsPerTrack));
    base::StoreLe16(image, disk_formats::kBpbHeads, disk_formats::kHeads);
    base::StoreLe32(image, disk_formats::kBootSerialOffset, serialNumber);
    // The label is padded with spaces or cut to the label field's size, and it is not terminated.
    std::string padded = label;
    padded.resize(disk_formats::kBootLabelSize, ' ');
    std::copy(padded.begin(), padded.end(), image.begin() + disk_formats::kBootLabelOffset);
    // The two FATs start at sector 1 and at sector 1 + sectorsPerFat. For example, 9 sectors per
    // FAT puts them at byte offsets 512 and 5120. Each begins with the media byte followed by FFh
    // FFh, and every other entry stays zero.
    for (int copy = 0; copy < 2; ++copy) {
        const std::size_t fat = (1 + copy * volume.sectorsPerFat) * kSectorBytes;
        image[fat] = volume.mediaByte;
        image[fat + 1] = 0xFF;
        image[fat + 2] = 0xFF;
    }
    return image;
}

std::vector<std::uint8_t> MacTemplateVolume() {
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(disk_formats::kMacType);
    std::vector<std::uint8_t> image(row.cylinders * disk_formats::kHeads * row.sectorsPerTrack * kSectorBytes,
                                    0);
    // The boot-block sectors are filled first, so a template placed at a low logical sector would
    // overwrite the fill.
    std::fill_n(image.begin(), disk_formats::kBootBlockSectors * kSectorBytes, disk_formats::kBootBlockFill);
    // Each template is copied to its logical sector; every sector not covered by a template stays
    // zero.
    for (const disk_formats::MacTemplate& sector : disk_formats::MacTemplateSet()) {
        std::copy(sector.bytes.begin(), sector.bytes.end(),
                  image.begin() + sector.logicalSector * kSectorBytes);
    }
    return image;
}

floppy::Medium XdfLikeMedium() {
    // Every track: one sector each of 512, 1024, 2048 and 8192 bytes, numbered as XDF numbers them.
    struct XdfSector {
        int record;
        std::uint8_t sizeCode;
    };
    // Size codes 2, 3, 4 and 6 give 512, 1024, 2048 and 8192 bytes, with records numbered 81h to
    // 84h.
    constexpr XdfSector kTrack[] = {{0x81, 2}, {0x82, 3}, {0x83, 4}, {0x84, 6}};
    floppy::Medium medium(floppy::Density::High);
    for (int c = 0; c < 80; ++c) {
        for (int h = 0; h < floppy::Medium::kHeads; ++h) {
            floppy::Track& track = medium.At(c, h);
            track.formatted = true;
            track.density = floppy::Density::High;
            for (const XdfSector& s : kTrack)
                track.sectors.push_back(MakeSector(c, h, s.record, s.sizeCode, 0xE5));
        }
    }
    // The first track starts with the boot sector, sector 1 of the usual size.
    floppy::Sector boot = MakeSector(0, 0, 1, 2, 0);
    const auto bootTemplate = disk_formats::BootTemplateBytes(disk_formats::BootTemplate::kBoot);
    std::copy(bootTemplate.begin(), bootTemplate.end(), boot.data.begin());
    // The parameter block claims 8 sectors, an F9h medium and 23 sectors per track; the rest of
    // the template is left as it stands.
    base::StoreLe16(boot.data, disk_formats::kBpbTotalSectors, 8);
    boot.data[disk_formats::kBpbMediaByte] = 0xF9;
    base::StoreLe16(boot.data, disk_formats::kBpbSectorsPerTrack, 23);
    // The boot sector is inserted ahead of the other four, so the first track holds five sectors
    // and sector 1 is read first.
    medium.At(0, 0).sectors.insert(medium.At(0, 0).sectors.begin(), boot);
    return medium;
}

HformatVolume MakeHformatVolume(const std::filesystem::path& folder, const std::filesystem::path& image,
                                const std::string& name, bool bootBlocksF6) {
    HformatVolume volume;
    // Any old image is removed before 1440 × 1024 = 1,474,560 zero bytes are written for hformat
    // to format.
    std::filesystem::remove(image);
    std::ofstream(image, std::ios::binary).write(std::string(1440 * 1024, '\0').data(), 1440 * 1024);
    const std::filesystem::path file = folder / "readme.txt";
    std::ofstream(file) << "hello\n";
    // hfsutils keeps its current volume in $HOME.
    const std::string tools = "HOME=" + Quoted(folder) + " ";
    // The steps are chained with &&, so if any tool fails the exit code is nonzero and made stays
    // false.
    const dos::test::ToolRun made = dos::test::RunTool(
        tools + "hformat -l '" + name + "' " + Quoted(image) + " && " + tools + "hcopy " + Quoted(file) +
        " : && " + tools + "hmkdir Folder && " + tools + "hvol && " + tools + "humount");
    if (made.exitCode != 0) return volume;
    // The last "Volume has " in hvol's output is used; substr skips its 11 characters and stoull
    // reads the number after it.
    const std::size_t free = made.output.rfind("Volume has ");
    if (free == std::string::npos) return volume;
    volume.freeBytes = std::stoull(made.output.substr(free + 11));
    if (bootBlocksF6) {
        // Opening for both input and output overwrites the start of the file without truncating
        // the rest of the volume.
        std::fstream bytes(image, std::ios::binary | std::ios::in | std::ios::out);
        bytes.write(std::string(disk_formats::kBootBlockSectors * kSectorBytes,
                                static_cast<char>(disk_formats::kBootBlockFill))
                        .data(),
                    disk_formats::kBootBlockSectors * kSectorBytes);
    }
    volume.made = true;
    return volume;
}

}  // namespace duvo::recognition::test
