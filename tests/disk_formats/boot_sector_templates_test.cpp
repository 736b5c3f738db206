/*
 * Checks each boot sector template byte for byte. Every named field, shared or template-specific,
 * must hold its listed bytes, and the listed code ranges are exempt. Every other byte must be
 * zero. A table of described offsets links the passes, so a field or code range left out of the
 * tables shows up as an unexpected nonzero byte.
 */
#include "disk_formats/boot_sector_templates.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace duvo::disk_formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

// No terminator, for fixed-width fields such as the padded volume label; ZeroTerminated adds the 0
// byte that the messages end with.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
Bytes ZeroTerminated(std::string_view text) {
    Bytes bytes = Text(text);
    bytes.push_back(0);
    return bytes;
}

// One expected run of bytes at a sector offset; what names it in failure messages.
struct Field {
    std::size_t offset;
    Bytes bytes;
    std::string_view what;
};

// The fields all three templates share, with the 360 k parameter block.
std::vector<Field> CommonFields() {
    // Multi-byte values are listed as stored, low byte first: {0xD0, 0x02} at 19 is 0x02D0, or 720
    // sectors, the same value as the 32-bit copy at 32.
    return {
        {11, {0x00, 0x02}, "bytes per sector"},
        {13, {2}, "sectors per cluster"},
        {14, {1, 0}, "reserved sectors"},
        {16, {2}, "number of FATs"},
        {17, {112, 0}, "root directory entries"},
        {19, {0xD0, 0x02}, "total sectors"},
        {21, {0xFD}, "media descriptor"},
        {22, {2, 0}, "sectors per FAT"},
        {24, {9, 0}, "sectors per track"},
        {26, {2, 0}, "heads"},
        {28, {0, 0, 0, 0}, "hidden sectors"},
        {32, {0xD0, 0x02, 0, 0}, "total sectors, 32-bit"},
        {36, {0}, "physical drive number"},
        {37, {0}, "reserved"},
        {38, {0x29}, "extended boot signature"},
        {39, {0, 0, 0, 0}, "volume serial number"},
        {43, Text("VOL LABEL  "), "volume label"},
        {54, Text("FAT12   "), "file system type"},
        {368, Text("IO      SYS"), "first boot file"},
        {379, Text("MSDOS   SYS"), "second boot file"},
        {392, ZeroTerminated("B o o t i n g  S y s t e m . . .\r\n\n"), "message 1"},
        {441, ZeroTerminated("Non-system disk or boot error.\r\n\nReplace disk and re-boot.\r\n"),
         "message 2"},
        {510, {0x55, 0xAA}, "boot signature"},
    };
}

// code holds half-open [begin, end) ranges, as std::fill uses them. BOOT7_BIN's ranges skip byte
// 249, so its read-attempts field is still compared.
struct TemplateCase {
    BootTemplate which;
    std::string_view name;
    std::vector<Field> fields;
    // Where the program's code lies; every other byte outside the fields is zero.
    std::vector<std::pair<std::size_t, std::size_t>> code;
};

std::vector<TemplateCase> Templates() {
    // A short jump EB xx lands at 2 + xx, the byte after the jump: 0x51 gives 0x53 and 0x40 gives
    // 0x42, where each template's first code range begins.
    return {
        {BootTemplate::kBoot,
         "BOOT_BIN",
         {
             {0, {0xEB, 0x51, 0x90}, "jump to 53h"},
             {3, Text("Duvo 5.0"), "OEM name"},
             {62, {0x00, 0x00, 0x70, 0x00}, "load address 0070:0000"},
             {66, {0, 0, 0, 0}, "sector counter"},
             {70, {0}, "BIOS unit"},
             {509, {0}, "boot drive"},
         },
         {{0x53, 368}}},
        {BootTemplate::kBoot7,
         "BOOT7_BIN",
         {
             {0, {0xEB, 0x40, 0x90}, "jump to 42h"},
             {3, Text("Duvo 7.0"), "OEM name"},
             {62, {0x00, 0x02, 0x70, 0x00}, "entry point 0070:0200"},
             {249, {3}, "read attempts"},
             {509, {0}, "boot drive"},
         },
         {{0x42, 249}, {250, 368}}},
        {BootTemplate::kCBoot,
         "CBOOT_BIN",
         {
             {0, {0xEB, 0x40, 0x90}, "jump to 42h"},
             {3, Text("Duvo C  "), "OEM name"},
             {62, {0x00, 0x05, 0x00, 0x00}, "moved code at 0000:0500"},
             {162, ZeroTerminated("DUVODisk for Linux boot floppy. Now booting from drive C:...\r\n\n"),
              "boot text"},
             {509, {0x80}, "boot drive: the first hard disk"},
         },
         {{0x42, 162}}},
    };
}

TEST(BootSectorTemplates, EveryByteOfEachTemplateIsAtItsPlace) {
    for (const TemplateCase& t : Templates()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(BootTemplateName(t.which), t.name);
        const std::span<const std::uint8_t, kBootSectorSize> sector = BootTemplateBytes(t.which);
        // Starts all false; a byte counts as described once a field or a code range covers it.
        std::array<bool, kBootSectorSize> described{};

        std::vector<Field> fields = CommonFields();
        fields.insert(fields.end(), t.fields.begin(), t.fields.end());
        for (const Field& field : fields) {
            const auto bytes = sector.subspan(field.offset, field.bytes.size());
            EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), field.bytes) << field.what << " at " << field.offset;
            std::fill_n(described.begin() + static_cast<std::ptrdiff_t>(field.offset), field.bytes.size(),
                        true);
        }
        // Code bytes are only marked, never compared, so the code itself can change without this
        // test changing.
        for (const auto& [begin, end] : t.code) {
            std::fill(described.begin() + static_cast<std::ptrdiff_t>(begin),
                      described.begin() + static_cast<std::ptrdiff_t>(end), true);
        }
        // Message fields include their terminator, so any text left past a shorter message is
        // caught here.
        for (std::size_t offset = 0; offset < kBootSectorSize; ++offset) {
            if (!described[offset]) {
                EXPECT_EQ(sector[offset], 0) << "unused byte at " << offset;
            }
        }
    }
}

}  // namespace
}  // namespace duvo::disk_formats
