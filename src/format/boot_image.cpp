/*
 * Builds the two-sector image written to the start of a DOS disk: a boot sector followed by the
 * FAT head. BuildBootImage copies a template chosen from the settings and DOS version. It then
 * patches in the boot messages, the boot drive, the serial number, the label and the boot-file
 * names. It leaves the template's parameter block, which WriteParameterBlock overwrites from the
 * disk-type table together with the FAT head. Names and labels are upper-cased and blank-padded to
 * their fixed fields.
 */
#include "format/boot_image.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/boot_message_markup.h"
#include "disk_formats/disk_type_table.h"
#include "platform/base/byte_order.h"

namespace duvo::format {

namespace {

// From this major version the BOOT7 template is chosen, unless ForceOld is 1 or more.
constexpr int kFirstDos7Version = 7;
constexpr char kBlank = ' ';
// Eleven characters: the whole label field when no label is asked for.
constexpr std::string_view kNoName = "NO NAME    ";
constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtensionLength = 3;
// Fills the two FAT head bytes that follow the media byte.
constexpr std::uint8_t kFatFiller = 0xFF;

// Copies the text's bytes as they stand, with no terminator and no padding.
void StoreText(std::span<std::uint8_t> bytes, std::size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// A boot message with its markup turned into the bytes it stands for, and its terminating zero. A
// message too long for its area is cut, so that it never runs into the next field.
void StoreMessage(BootImage& image, std::size_t at, std::size_t end, std::string_view marked) {
    // The area from at to end holds the message and its zero, so at most end - at - 1 bytes are
    // kept. For example, a 40-byte area keeps 39 characters and puts the zero at at + 39.
    std::string bytes = app::ExpandBootMessageMarkup(marked);
    bytes.resize(std::min(bytes.size(), end - at - 1));
    StoreText(image, at, bytes);
    image[at + bytes.size()] = 0;
}

// Changes only ASCII a to z; every other byte passes unchanged.
char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

disk_formats::BootTemplate ChooseBootTemplate(int dosMajorVersion, int forceOld, int bootFromC) {
    // A nonzero bootFromC wins over the version. Otherwise version 7 with forceOld 0 gives kBoot7,
    // version 7 with forceOld 1 gives kBoot, and version 6 gives kBoot.
    if (bootFromC != 0) return disk_formats::BootTemplate::kCBoot;
    if (dosMajorVersion >= kFirstDos7Version && forceOld < 1) return disk_formats::BootTemplate::kBoot7;
    return disk_formats::BootTemplate::kBoot;
}

std::array<char, disk_formats::kBootFileNameSize> DirectoryFormName(std::string_view fileName) {
    std::array<char, disk_formats::kBootFileNameSize> name;
    name.fill(kBlank);
    // Without a dot, find gives npos and min cuts the base to 8 characters. For example,
    // "COMMAND.COM" puts "COMMAND" in columns 0 to 6 and "COM" from column 8. Characters past the
    // eighth before the dot, or past the third after it, are dropped.
    const std::size_t dot = fileName.find('.');
    const std::string_view base = fileName.substr(0, std::min(dot, kNameLength));
    std::transform(base.begin(), base.end(), name.begin(), UpperCase);
    if (dot != std::string_view::npos) {
        const std::string_view extension = fileName.substr(dot + 1, kExtensionLength);
        std::transform(extension.begin(), extension.end(), name.begin() + kNameLength, UpperCase);
    }
    return name;
}

std::array<char, disk_formats::kBootLabelSize> VolumeLabelField(const FormatRequest& request) {
    std::array<char, disk_formats::kBootLabelSize> field;
    field.fill(kBlank);
    // With Volume label unchecked the field is "NO NAME    " whatever request.label holds. A
    // longer label is cut to the field, and a shorter one leaves trailing blanks.
    const std::string_view text = request.includeLabel ? std::string_view(request.label) : kNoName;
    std::transform(text.begin(), text.begin() + std::min(text.size(), field.size()), field.begin(),
                   UpperCase);
    return field;
}

void WriteVolumeIdentity(BootImage& image, const FormatRequest& request) {
    // The serial is written only when asked for, so otherwise the image keeps the serial bytes it
    // already had. The label field is always written.
    if (request.includeSerial) base::StoreLe32(image, disk_formats::kBootSerialOffset, request.serial);
    const auto label = VolumeLabelField(request);
    StoreText(image, disk_formats::kBootLabelOffset, {label.data(), label.size()});
}

BootImage BuildBootImage(const app::Settings& settings, int dosMajorVersion, const FormatRequest& request) {
    BootImage image{};
    const auto chosen = ChooseBootTemplate(dosMajorVersion, settings.forceOld, settings.bootFromC);
    const auto bytes = disk_formats::BootTemplateBytes(chosen);
    // The image was zeroed first, so any bytes the template does not cover stay zero.
    std::copy(bytes.begin(), bytes.end(), image.begin());

    StoreMessage(image, disk_formats::kBootMessage1Offset, disk_formats::kBootMessage1End,
                 settings.bootMessage1);
    StoreMessage(image, disk_formats::kBootMessage2Offset, disk_formats::kBootMessage2End,
                 settings.bootMessage2);
    // The boot drive byte is written only when bootFromC chose the CBOOT template.
    if (settings.bootFromC != 0) {
        image[disk_formats::kCBootDriveOffset] = static_cast<std::uint8_t>(settings.bootFromC);
    }
    WriteVolumeIdentity(image, request);
    // Boot-file names go in only when a template other than CBOOT was chosen.
    if (settings.bootFromC == 0) {
        const auto first = DirectoryFormName(settings.bootFiles[0]);
        const auto second = DirectoryFormName(settings.bootFiles[1]);
        StoreText(image, disk_formats::kBootFileName1Offset, {first.data(), first.size()});
        StoreText(image, disk_formats::kBootFileName2Offset, {second.data(), second.size()});
    }
    return image;
}

void WriteParameterBlock(BootImage& image, const FormatRequest& request) {
    // For an invalid type or a type with no DOS volume, the image is returned untouched.
    if (!request.diskType.valid()) return;
    const disk_formats::DiskTypeRow& row = disk_formats::DiskTypeRowOf(request.diskType);
    if (!row.dos) return;
    const disk_formats::DosVolumeLayout& volume = row.volume;
    // Total sectors are sectors per track × cylinders × heads, for example 18 × 80 × 2 = 2880. The
    // value is stored below as a 16-bit field.
    const int totalSectors = row.sectorsPerTrack * request.cylinders * disk_formats::kHeads;
    // The layout every template states; a boot block kept from the old disk may state another, and
    // DOS would then look for the FATs and files where this format put none.
    base::StoreLe16(image, disk_formats::kBpbBytesPerSector, disk_formats::kBytesPerSector);
    base::StoreLe16(image, disk_formats::kBpbReservedSectors, 1);
    base::StoreLe16(image, disk_formats::kBpbHeads, disk_formats::kHeads);
    image[disk_formats::kBpbSectorsPerCluster] = static_cast<std::uint8_t>(volume.sectorsPerCluster);
    image[disk_formats::kBpbFatCount] = 2;
    base::StoreLe16(image, disk_formats::kBpbRootEntries, static_cast<std::uint16_t>(volume.rootEntries));
    base::StoreLe16(image, disk_formats::kBpbTotalSectors, static_cast<std::uint16_t>(totalSectors));
    image[disk_formats::kBpbMediaByte] = volume.mediaByte;
    base::StoreLe16(image, disk_formats::kBpbSectorsPerFat, static_cast<std::uint16_t>(volume.sectorsPerFat));
    base::StoreLe16(image, disk_formats::kBpbSectorsPerTrack,
                    static_cast<std::uint16_t>(row.sectorsPerTrack));
    // The FAT head starts right after the boot sector: the media byte, then the two filler bytes.
    image[disk_formats::kBootSectorSize] = volume.mediaByte;
    image[disk_formats::kBootSectorSize + 1] = kFatFiller;
    image[disk_formats::kBootSectorSize + 2] = kFatFiller;
}

}  // namespace duvo::format
