/*
 * Builds the information-box text for an HFS volume from the Master Directory Block bytes already
 * held in the result. Counts and sizes are read as big-endian words and turned into byte totals.
 * The volume name, creation line, file and folder counts and the capacity text are joined into
 * diskInformation. The capacity text alone also goes into volumeLine.
 */
#include "recognition/mac_disk_description.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "disk_formats/disk_type_table.h"
#include "disk_formats/hfs_date.h"
#include "disk_formats/hfs_mdb_layout.h"
#include "disk_formats/hfs_month_abbreviations.h"
#include "platform/base/byte_order.h"
#include "recognition/volume_capacity.h"

namespace duvo::recognition {

namespace {

// drVN: a length byte and room for 27 characters.
constexpr std::size_t kVolumeNameRoom = 27;

std::string VolumeName(const disk_formats::MacVolumeInfo& volume) {
    // A damaged volume may claim a longer name than its field holds; the name ends with the field.
    const std::size_t length = std::min<std::size_t>(volume.mdb[disk_formats::kDrVN], kVolumeNameRoom);
    // The name's characters follow its length byte, so a length byte of 40 still copies only 27
    // characters and stays inside the field.
    const auto first = volume.mdb.begin() + disk_formats::kDrVN + 1;
    return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

std::string CreationLine(const disk_formats::MacVolumeInfo& volume) {
    const disk_formats::HfsCalendarDate created =
        disk_formats::HfsDateToCalendar(disk_formats::HfsDiskDateAt(volume.mdb, disk_formats::kDrCrDate));
    char text[64];
    // The year is printed unpadded, while day, hour and minute are padded to two digits: 9:05
    // prints as 09:05.
    std::snprintf(text, sizeof text, "Created on %d-%s-%.2d @ %.2d:%.2d\n", created.year,
                  disk_formats::MonthAbbreviation(created.month), created.day, created.hour, created.minute);
    return text;
}

std::string CountsLine(const disk_formats::MacVolumeInfo& volume) {
    char text[64];
    // Both counts are 32-bit big-endian words, printed as unsigned values.
    std::snprintf(text, sizeof text, "%lu files; %lu folders in volume\n",
                  static_cast<unsigned long>(base::LoadBe32(volume.mdb, disk_formats::kDrFilCnt)),
                  static_cast<unsigned long>(base::LoadBe32(volume.mdb, disk_formats::kDrDirCnt)));
    return text;
}

}  // namespace

void DescribeMacDisk(RecognitionResult& result) {
    const disk_formats::MacVolumeInfo& volume = result.macVolume;
    const std::uint32_t blockBytes = base::LoadBe32(volume.mdb, disk_formats::kDrAlBlkSiz);
    // The block counts are 16-bit words and the block size is a 32-bit word; VolumeByteCount
    // combines them into the total and free byte figures.
    result.totalBytes = VolumeByteCount(base::LoadBe16(volume.mdb, disk_formats::kDrNmAlBlks), blockBytes);
    result.freeBytes = VolumeByteCount(base::LoadBe16(volume.mdb, disk_formats::kDrFreeBks), blockBytes);
    result.volumeLine = CapacityText(result.totalBytes, result.freeBytes);
    result.diskInformation = "Volume is " + VolumeName(volume) + "\n" + CreationLine(volume) +
                             CountsLine(volume) + result.volumeLine;
    result.kind = DiskKind::kMacintosh;
    // The Macintosh type number comes from the disk type table's Macintosh entry.
    result.type = disk_formats::kMacType.number();
}

}  // namespace duvo::recognition
