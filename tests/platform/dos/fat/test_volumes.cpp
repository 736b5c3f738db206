/*
 * Builds blank FAT12 floppy images for tests in one of two ways. MakeEmptyVolume writes the boot
 * sector fields and the head of both FATs by hand from a FloppyLayout, leaving everything else
 * zero. MakeMkfsVolume runs mkfs.fat into a file under the given folder and reads that file back.
 */
#include "platform/dos/fat/test_volumes.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "support/temp_folder.h"

namespace duvo::dos::fat::test {
namespace {

// Stores the low 16 bits little-endian, so 512 becomes the bytes 0x00, 0x02; anything above 0xFFFF
// loses its high bits.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Copies the text without a terminator, and does not check the bounds; the caller must make sure
// it fits at that offset.
void PutText(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + at);
}

}  // namespace

std::vector<std::uint8_t> MakeEmptyVolume(const FloppyLayout& layout, std::uint32_t serialNumber) {
    // The zero fill leaves the root directory, the data area and the unset FAT entries empty. For
    // 1440k this is 80 × 2 × 18 = 2880 sectors, or 1474560 bytes.
    std::vector<std::uint8_t> image(layout.totalSectors() * 512u, 0);
    image[0] = 0xEB;
    image[1] = 0x3C;
    image[2] = 0x90;
    PutText(image, 3, "DUVOTEST");
    Put16(image, 11, 512);
    image[13] = static_cast<std::uint8_t>(layout.sectorsPerCluster);
    Put16(image, 14, 1);
    image[16] = 2;
    Put16(image, 17, layout.rootEntries);
    Put16(image, 19, layout.totalSectors());
    image[21] = layout.mediaByte;
    Put16(image, 22, layout.sectorsPerFat);
    Put16(image, 24, layout.sectorsPerTrack);
    Put16(image, 26, 2);
    image[38] = 0x29;
    // The default serial 0x1A2B3C4D goes in as the low word 0x3C4D at offset 39 and the high word
    // 0x1A2B at 41.
    Put16(image, 39, static_cast<int>(serialNumber & 0xFFFF));
    Put16(image, 41, static_cast<int>(serialNumber >> 16));
    // One string fills two fields: the 11-character label and then the 8-character type, 19 bytes
    // from offset 43.
    PutText(image, 43, "NO NAME    FAT12   ");
    image[510] = 0x55;
    image[511] = 0xAA;
    for (int copy = 0; copy < 2; ++copy) {
        // The FATs follow the one reserved sector. For 1440k this gives sectors 1 and 10, at bytes
        // 512 and 5120.
        const std::size_t fat = (1 + copy * layout.sectorsPerFat) * 512u;
        image[fat] = layout.mediaByte;
        image[fat + 1] = 0xFF;
        image[fat + 2] = 0xFF;
    }
    return image;
}

std::vector<std::uint8_t> MakeMkfsVolume(const std::string& folder, const std::string& arguments,
                                         int kilobytes) {
    const std::string file = folder + "/mkfs.img";
    // Removes an earlier image so that -C creates a new one each time.
    std::filesystem::remove(file);
    const std::string command =
        "mkfs.fat -C " + arguments + " '" + file + "' " + std::to_string(kilobytes) + " >/dev/null 2>&1";
    // The arguments go in unquoted so they can carry several options. Any failure, including a
    // missing mkfs.fat, yields an empty image.
    if (std::system(command.c_str()) != 0) return {};
    const std::string text = duvo::test::ReadText(file);
    return {text.begin(), text.end()};
}

}  // namespace duvo::dos::fat::test
