/*
 * Fills a recognition result from a Macintosh volume's master directory block, whose fields are
 * read big-endian. The total and free sizes come from block counts times the allocation block
 * size. The description is built from the name, the creation time, and the file and folder counts,
 * followed by the capacity line. The kind and type are set last to Macintosh and kMacType.
 */
#include "formats/mac_disk_description.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "formats/disk_type_table.h"
#include "formats/hfs_byte_order.h"
#include "formats/hfs_date.h"
#include "formats/hfs_mdb_layout.h"
#include "formats/hfs_month_abbreviations.h"
#include "formats/volume_capacity.h"

namespace duvo::formats {

namespace {

// drVN: a length byte and room for 27 characters.
constexpr std::size_t kVolumeNameRoom = 27;

std::string VolumeName(const MacVolumeInfo& volume) {
    // A damaged volume may claim a longer name than its field holds; the name ends with the field.
    const std::size_t length = std::min<std::size_t>(volume.mdb[kDrVN], kVolumeNameRoom);
    // The name's characters follow its length byte.
    const auto first = volume.mdb.begin() + kDrVN + 1;
    return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

std::string CreationLine(const MacVolumeInfo& volume) {
    const HfsCalendarDate created = HfsDateToCalendar(HfsDiskDateAt(volume.mdb, kDrCrDate));
    // snprintf cuts the line to fit the 64-byte buffer.
    char text[64];
    // "%.2d" pads to two digits, so day 5 at 9:07 reads "05 @ 09:07".
    std::snprintf(text, sizeof text, "Created on %d-%s-%.2d @ %.2d:%.2d\n", created.year,
                  MonthAbbreviation(created.month), created.day, created.hour, created.minute);
    return text;
}

std::string CountsLine(const MacVolumeInfo& volume) {
    char text[64];
    std::snprintf(text, sizeof text, "%lu files; %lu folders in volume\n",
                  static_cast<unsigned long>(ReadBigEndian32(volume.mdb, kDrFilCnt)),
                  static_cast<unsigned long>(ReadBigEndian32(volume.mdb, kDrDirCnt)));
    return text;
}

}  // namespace

void DescribeMacDisk(RecognitionResult& result) {
    const MacVolumeInfo& volume = result.macVolume;
    const std::uint32_t blockBytes = ReadBigEndian32(volume.mdb, kDrAlBlkSiz);
    // The block counts are 16-bit fields, while the block size is 32-bit.
    result.totalBytes = VolumeByteCount(ReadBigEndian16(volume.mdb, kDrNmAlBlks), blockBytes);
    result.freeBytes = VolumeByteCount(ReadBigEndian16(volume.mdb, kDrFreeBks), blockBytes);
    result.volumeLine = CapacityText(result.totalBytes, result.freeBytes);
    result.diskInformation = "Volume is " + VolumeName(volume) + "\n" + CreationLine(volume) +
                             CountsLine(volume) + result.volumeLine;
    result.kind = DiskKind::kMacintosh;
    result.type = kMacType;
}

}  // namespace duvo::formats
