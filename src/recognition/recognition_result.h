#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "disk_formats/mac_volume_info.h"

namespace duvo::recognition {

// What recognition found on a disk. The numbers are the system's: callers compare them, and the
// information box checks radio button 140 + kind for kinds 0 to 3.
enum class DiskKind : std::uint8_t {
    kDos = 0,
    kNonDos = 1,        // readable 512-byte sectors, no format we know
    kMacintosh = 2,     // an HFS volume as this program writes it
    kXdf = 3,           // OS/2 XDF
    kNothing = 13,      // no disk, unformatted, unreadable, or non-DOS detection off
    kProbedNonDos = 14  // sectors of the size the probe found
};

// The recognised type of the kinds other than DOS, whose type is the DiskType its boot sector says.
inline constexpr int kNonDosType = 7;  // "1.44 meg (MAC)": the information box shows its disk icon
inline constexpr int kXdfType = 15;
inline constexpr int kNothingType = 13;
inline constexpr int kProbedNonDosType = 14;

// The first sector of the disk and the first three bytes of the second.
inline constexpr std::size_t kBootSectorCopySize = 515;
using BootSectorCopy = std::array<std::uint8_t, kBootSectorCopySize>;

// The one recognition result the program keeps. Every recognition overwrites it as far as its path
// goes; the rest keeps what an earlier one left, so callers read only the fields of the kind they got.
struct RecognitionResult {
    DiskKind kind = DiskKind::kNothing;
    int type = kNothingType;      // compared with DiskTypes; see the constants above
    BootSectorCopy bootSector{};  // the last read, or the marker when a read transferred nothing
    std::string diskInformation;  // for the information box
    std::string volumeLine;       // the DOS browser's label line; a Macintosh disk's capacity lines
    std::uint32_t totalBytes = 0;
    std::uint32_t freeBytes = 0;
    disk_formats::MacVolumeInfo macVolume;
};

}  // namespace duvo::recognition
