#include "format/boot_image.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/boot_message_markup.h"
#include "formats/disk_type_table.h"
#include "platform/dos/fat/little_endian.h"

namespace duvo::format {

namespace {

constexpr int kFirstDos7Version = 7;
constexpr char kBlank = ' ';
constexpr std::string_view kNoName = "NO NAME    ";
constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtensionLength = 3;
constexpr std::uint8_t kFatFiller = 0xFF;

void StoreText(std::span<std::uint8_t> bytes, std::size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// A boot message with its markup turned into the bytes it stands for, and its terminating zero. A
// message too long for its area is cut, so that it never runs into the next field.
void StoreMessage(BootImage& image, std::size_t at, std::size_t end, std::string_view marked) {
    std::string bytes = app::ExpandBootMessageMarkup(marked);
    bytes.resize(std::min(bytes.size(), end - at - 1));
    StoreText(image, at, bytes);
    image[at + bytes.size()] = 0;
}

char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

formats::BootTemplate ChooseBootTemplate(int dosMajorVersion, int forceOld, int bootFromC) {
    if (bootFromC != 0) return formats::BootTemplate::kCBoot;
    if (dosMajorVersion >= kFirstDos7Version && forceOld < 1) return formats::BootTemplate::kBoot7;
    return formats::BootTemplate::kBoot;
}

std::array<char, formats::kBootFileNameSize> DirectoryFormName(std::string_view fileName) {
    std::array<char, formats::kBootFileNameSize> name;
    name.fill(kBlank);
    const std::size_t dot = fileName.find('.');
    const std::string_view base = fileName.substr(0, std::min(dot, kNameLength));
    std::transform(base.begin(), base.end(), name.begin(), UpperCase);
    if (dot != std::string_view::npos) {
        const std::string_view extension = fileName.substr(dot + 1, kExtensionLength);
        std::transform(extension.begin(), extension.end(), name.begin() + kNameLength, UpperCase);
    }
    return name;
}

std::array<char, formats::kBootLabelSize> VolumeLabelField(const FormatRequest& request) {
    std::array<char, formats::kBootLabelSize> field;
    field.fill(kBlank);
    const std::string_view text = request.includeLabel ? std::string_view(request.label) : kNoName;
    std::transform(text.begin(), text.begin() + std::min(text.size(), field.size()), field.begin(),
                   UpperCase);
    return field;
}

void WriteVolumeIdentity(BootImage& image, const FormatRequest& request) {
    if (request.includeSerial) dos::fat::StoreLe32(image, formats::kBootSerialOffset, request.serial);
    const auto label = VolumeLabelField(request);
    StoreText(image, formats::kBootLabelOffset, {label.data(), label.size()});
}

BootImage BuildBootImage(const app::Settings& settings, int dosMajorVersion, const FormatRequest& request) {
    BootImage image{};
    const auto chosen = ChooseBootTemplate(dosMajorVersion, settings.forceOld, settings.bootFromC);
    const auto bytes = formats::BootTemplateBytes(chosen);
    std::copy(bytes.begin(), bytes.end(), image.begin());

    StoreMessage(image, formats::kBootMessage1Offset, formats::kBootMessage1End, settings.bootMessage1);
    StoreMessage(image, formats::kBootMessage2Offset, formats::kBootMessage2End, settings.bootMessage2);
    if (settings.bootFromC != 0) {
        image[formats::kCBootDriveOffset] = static_cast<std::uint8_t>(settings.bootFromC);
    }
    WriteVolumeIdentity(image, request);
    if (settings.bootFromC == 0) {
        const auto first = DirectoryFormName(settings.bootFiles[0]);
        const auto second = DirectoryFormName(settings.bootFiles[1]);
        StoreText(image, formats::kBootFileName1Offset, {first.data(), first.size()});
        StoreText(image, formats::kBootFileName2Offset, {second.data(), second.size()});
    }
    return image;
}

void WriteParameterBlock(BootImage& image, const FormatRequest& request) {
    if (request.diskType < 0 || request.diskType >= formats::kDiskTypeCount) return;
    const formats::DiskTypeRow& row = formats::DiskTypeRowOf(request.diskType);
    if (!row.dos) return;
    const formats::DosVolumeLayout& volume = row.volume;
    const int totalSectors = row.sectorsPerTrack * request.cylinders * formats::kHeads;
    // The layout every template states; a boot block kept from the old disk may state another, and
    // DOS would then look for the FATs and files where this format put none.
    dos::fat::StoreLe16(image, formats::kBpbBytesPerSector, formats::kBytesPerSector);
    dos::fat::StoreLe16(image, formats::kBpbReservedSectors, 1);
    dos::fat::StoreLe16(image, formats::kBpbHeads, formats::kHeads);
    image[formats::kBpbSectorsPerCluster] = static_cast<std::uint8_t>(volume.sectorsPerCluster);
    image[formats::kBpbFatCount] = 2;
    dos::fat::StoreLe16(image, formats::kBpbRootEntries, static_cast<std::uint16_t>(volume.rootEntries));
    dos::fat::StoreLe16(image, formats::kBpbTotalSectors, static_cast<std::uint16_t>(totalSectors));
    image[formats::kBpbMediaByte] = volume.mediaByte;
    dos::fat::StoreLe16(image, formats::kBpbSectorsPerFat, static_cast<std::uint16_t>(volume.sectorsPerFat));
    dos::fat::StoreLe16(image, formats::kBpbSectorsPerTrack, static_cast<std::uint16_t>(row.sectorsPerTrack));
    image[formats::kBootSectorSize] = volume.mediaByte;
    image[formats::kBootSectorSize + 1] = kFatFiller;
    image[formats::kBootSectorSize + 2] = kFatFiller;
}

}  // namespace duvo::format
