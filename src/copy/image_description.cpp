/*
 * Builds the information panel's text for one file in the image chooser. DescribeImageFile opens
 * the file and reads the header bytes at its start, its length (by seeking to the end) and its DOS
 * timestamp, then closes it. It hands these to DescribeImage, which joins the name line, the
 * length, a date line and DescribeImageType's verdict on the header. If the open or any read
 * fails, only the name line comes back.
 */
#include "copy/image_description.h"

#include <array>
#include <cstdio>

#include "disk_formats/disk_type_table.h"
#include "disk_formats/hfs_month_abbreviations.h"

namespace duvo::copy {

namespace {

constexpr int kDosEpochYear = 1980;
constexpr int kDecember = 12;

// The month's three letters; a month field of 0 or above 12 reads as December.
const char* MonthName(int month) {
    return disk_formats::MonthAbbreviation(month >= 1 && month <= kDecember ? month : kDecember);
}

// The DOS date keeps the year since 1980 in bits 9–15, the month in bits 5–8 and the day in bits
// 0–4. Hours are in bits 11–15 of the time and minutes in bits 5–10. For example, date 0x5A21
// gives 45 + 1980 = 2025, month 1 and day 1, so "2025-Jan-01".
std::string WrittenText(dos::DosTimestamp written) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4d-%s-%.2d  %.2d:%.2d \n\n", kDosEpochYear + (written.date >> 9),
                  MonthName(written.date >> 5 & 0x0F), written.date & 0x1F, written.time >> 11,
                  written.time >> 5 & 0x3F);
    return text;
}

}  // namespace

std::string DescribeImageType(const ImageHeader& header) {
    // This applies the chooser's stricter test (at most two sides and a known size code), not the
    // copy's, so the geometry below is only printed for values it can state.
    if (!ChooserAcceptsImage(header)) return "(not a disk image file)";
    if (header.Type().valid()) return disk_formats::DiskTypeName(header.Type());
    char text[96];
    // Example: 2 sides, 80 tracks, 18 sectors and size code 2 give "18 x 512 sectors".
    std::snprintf(text, sizeof text, "Custom disk copy-\n%d sides, %d tracks,\n%d x %d sectors", header.sides,
                  header.cylinders, header.sectorsPerTrack, BytesPerSector(header.sizeCode));
    return text;
}

std::string DescribeImage(std::string_view name, std::uint32_t length, dos::DosTimestamp written,
                          const ImageHeader& header) {
    char size[48];
    // The cast matches %lu, because std::uint32_t need not be unsigned long.
    std::snprintf(size, sizeof size, "(%lu bytes):\nCreated-\n", static_cast<unsigned long>(length));
    return std::string(name) + ":\n" + size + WrittenText(written) + DescribeImageType(header);
}

std::string DescribeImageFile(dos::Dos& dos, std::string_view path, std::string_view name) {
    const std::string firstLine = std::string(name) + ":\n";
    dos::DosHandle handle = 0;
    if (dos.Open(path, dos::fat::OpenAccess::kRead, handle) != dos::kDosOk) return firstLine;
    std::array<std::uint8_t, kImageHeaderSize> bytes{};
    std::uint32_t done = 0;
    std::uint32_t length = 0;
    dos::DosTimestamp written;
    // The header is read first, while the position is still at offset 0. The seek to the end then
    // reports the file length in `length`. Short-circuiting stops at the first failure.
    const bool read = dos.Read(handle, bytes, done) == dos::kDosOk &&
                      dos.Seek(handle, 0, dos::SeekOrigin::kEnd, length) == dos::kDosOk &&
                      dos.GetTimestamp(handle, written) == dos::kDosOk;
    // The handle is closed on every path before the result is judged.
    dos.Close(handle);
    if (!read) return firstLine;
    // A file shorter than a header has no marker; zeros say so.
    if (done < bytes.size()) bytes.fill(0);
    return DescribeImage(name, length, written, HeaderFromBytes(bytes));
}

}  // namespace duvo::copy
