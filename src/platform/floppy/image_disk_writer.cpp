/*
 * Turns a Medium into the bytes of an ImageDisk file: a text header stamped with the time written,
 * then one record for each formatted track, holding its sector maps and each sector's data.
 * EncodeImageDisk walks every cylinder and head in order. Before each track it asks
 * WhyTrackCannotBeKept, so a single track the format cannot hold stops the whole encoding.
 * AddTrack then writes the track's header and maps and hands each sector to AddSector. All writing
 * goes through one ByteWriter over a local vector, which reaches the caller's `out` only after
 * every track has fitted within the limits.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/byte_writer.h"
#include "platform/floppy/image_disk.h"
#include "platform/floppy/track_image.h"

namespace duvo::floppy {

namespace {

// These are the five bytes AddTrack fills as record[0] to record[4], in the order listed.
constexpr std::size_t kTrackRecordBytes = 5;  // mode, cylinder, head, sector count, size code

// The version of the format the header names, and the comment that says who wrote the file.
constexpr std::string_view kHeaderVersion = "IMD 1.18: ";
// The header's end marker is appended after this text in AddHeader.
constexpr std::string_view kHeaderComment = "\r\nDisk kept by DUVODisk\r\n";

// WhyTrackCannotBeKept refuses any track with more sectors than this, so the cast of the count
// into record[3] never drops bits.
constexpr std::size_t kMaxSectors = 255;  // the sector count is one byte

void AddHeader(base::ByteWriter& writer, std::time_t written) {
    std::tm local{};
    localtime_r(&written, &local);
    char stamp[32] = {};
    // The stamp is day/month/year then the time, 19 characters with a four-digit year, well inside
    // the 32-byte buffer. The length strftime returns, not the buffer's trailing zeros, bounds the
    // copy.
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%d/%m/%Y %H:%M:%S", &local);
    std::string header =
        std::string(kHeaderVersion) + std::string(stamp, length) + std::string(kHeaderComment);
    // The end-marker byte closes the free text of the header.
    header += static_cast<char>(kImageDiskHeaderEnd);
    writer.Append({reinterpret_cast<const std::uint8_t*>(header.data()), header.size()});
}

std::string Where(int cylinder, int head) {
    return "cylinder " + std::to_string(cylinder) + ", head " + std::to_string(head);
}

// Why the track has no place in an ImageDisk file; empty when it has. One size code serves the whole
// track, and every data field must be the size it names.
std::string WhyTrackCannotBeKept(const Track& track, int cylinder, int head) {
    // Extra density is refused before any sector is looked at, even on a track with no sectors.
    if (track.density == Density::Extra) {
        return Where(cylinder, head) +
               " is recorded at 1 Mbps (extra-high density), which ImageDisk has no "
               "mode for";
    }
    if (track.sectors.size() > kMaxSectors) {
        return Where(cylinder, head) + " has " + std::to_string(track.sectors.size()) +
               " sectors, more than an ImageDisk track holds";
    }
    // A formatted track with no sectors is kept: it has no size code to check.
    if (track.sectors.empty()) return {};
    const std::uint8_t sizeCode = track.sectors.front().id.n;
    if (sizeCode > kImageDiskLargestSizeCode) {
        return Where(cylinder, head) + " has sectors of size code " + std::to_string(sizeCode) +
               ", larger than the 8192 bytes ImageDisk holds";
    }
    // For example, size code 2 gives 512 bytes and code 3 gives 1024. A data field of any other
    // length is refused, because the file has no place to record it.
    const std::size_t size = std::size_t{128} << sizeCode;
    for (const Sector& sector : track.sectors) {
        const auto which = [&] { return Where(cylinder, head) + ", sector " + std::to_string(sector.id.r); };
        if (sector.id.n != sizeCode) {
            return which() + " has size code " + std::to_string(sector.id.n) +
                   " where the track's first has " + std::to_string(sizeCode) +
                   ", and ImageDisk keeps one size a track";
        }
        // A sector with no data field is exempt, since AddSector writes only a marker for it.
        if (!sector.missingData && sector.data.size() != size) {
            return which() + " holds " + std::to_string(sector.data.size()) +
                   " bytes where its size code says " + std::to_string(size);
        }
    }
    return {};
}

ImageDiskMode ModeOf(Density density) {
    // Every density other than High maps to the 250 mode. Extra density never arrives here,
    // because WhyTrackCannotBeKept has already refused it.
    return density == Density::High ? ImageDiskMode::kMfm500 : ImageDiskMode::kMfm250;
}

bool OneByteThroughout(const std::vector<std::uint8_t>& data) {
    // Each sector that reaches this function holds 128 << n bytes, at least 128, so front() always
    // exists.
    return std::all_of(data.begin(), data.end(), [&](std::uint8_t byte) { return byte == data.front(); });
}

// A sector on a defect reads back with a CRC error, and is kept so: the defect itself has no place.
void AddSector(base::ByteWriter& writer, const Sector& sector, bool error) {
    if (sector.missingData) {
        writer.Add(1)[0] = static_cast<std::uint8_t>(ImageDiskRecord::kUnavailable);
        return;
    }
    const bool compressed = OneByteThroughout(sector.data);
    const auto whole = error ? ImageDiskRecord::kError : ImageDiskRecord::kNormal;
    // The compressed form is the base record type plus one. For example, a 512-byte sector that is
    // all one byte and has no CRC error becomes kNormal + 1 followed by that single byte, instead
    // of 512 bytes.
    writer.Add(1)[0] = static_cast<std::uint8_t>(static_cast<int>(whole) + (compressed ? 1 : 0));
    if (compressed) {
        writer.Add(1)[0] = sector.data.front();
    } else {
        writer.Append(sector.data);
    }
}

void AddTrack(base::ByteWriter& writer, const Medium& medium, int cylinder, int head) {
    const Track& track = medium.At(cylinder, head);
    const auto count = track.sectors.size();
    // A map is needed only when some sector's ID disagrees with where it lies. For example, a
    // sector on cylinder 5 whose ID says cylinder 4 sets cylinderMap.
    const bool cylinderMap = std::any_of(track.sectors.begin(), track.sectors.end(),
                                         [&](const Sector& sector) { return sector.id.c != cylinder; });
    const bool headMap = std::any_of(track.sectors.begin(), track.sectors.end(),
                                     [&](const Sector& sector) { return sector.id.h != head; });

    const std::span<std::uint8_t> record = writer.Add(kTrackRecordBytes);
    record[0] = static_cast<std::uint8_t>(ModeOf(track.density));
    record[1] = static_cast<std::uint8_t>(cylinder);
    // The head number and the two map flags share this one byte.
    record[2] = static_cast<std::uint8_t>(head | (cylinderMap ? kImageDiskCylinderMap : 0) |
                                          (headMap ? kImageDiskHeadMap : 0));
    record[3] = static_cast<std::uint8_t>(count);
    // An empty track still needs a size code in its record, so 2 is written.
    record[4] = count == 0 ? std::uint8_t{2} : track.sectors.front().id.n;

    // The sector-number map is always written, one byte per sector in physical order. The cylinder
    // map follows, then the head map, and only then the data records.
    std::span<std::uint8_t> numbers = writer.Add(count);
    for (std::size_t s = 0; s < count; ++s) numbers[s] = track.sectors[s].id.r;
    if (cylinderMap) {
        std::span<std::uint8_t> cylinders = writer.Add(count);
        for (std::size_t s = 0; s < count; ++s) cylinders[s] = track.sectors[s].id.c;
    }
    if (headMap) {
        std::span<std::uint8_t> heads = writer.Add(count);
        for (std::size_t s = 0; s < count; ++s) heads[s] = track.sectors[s].id.h;
    }
    for (const Sector& sector : track.sectors) {
        // A sector lying on a defect is written as an error record even when its data was read
        // without a CRC error.
        AddSector(writer, sector, sector.crcError || medium.Defective(cylinder, head, sector.id.r));
    }
}

}  // namespace

MediaFileResult EncodeImageDisk(const Medium& medium, const std::filesystem::path& path, std::time_t written,
                                std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> bytes;
    base::ByteWriter writer(bytes);
    AddHeader(writer, written);

    const auto tooMuch = [&] {
        return MediaFileResult{MediaFileStatus::kCannotWrite,
                               "Cannot write the disk to " + path.string() +
                                   ": the disk holds more data than a disk file may. Nothing was written."};
    };
    // Counted as the reader counts it, so that what is written can always be read back.
    std::size_t expanded = 0;

    // An unformatted track has no record: a track without one is unformatted.
    for (int c = 0; c < Medium::kCylinders; ++c) {
        for (int h = 0; h < Medium::kHeads; ++h) {
            const Track& track = medium.At(c, h);
            if (!track.formatted) continue;
            if (const std::string why = WhyTrackCannotBeKept(track, c, h); !why.empty()) {
                return KindCannotHold("ImageDisk file", path, why);
            }
            // This counts each sector at the full size its code names, sectors without data
            // included. For example, 18 sectors of code 2 add 9216.
            if (!track.sectors.empty())
                expanded += track.sectors.size() * (128u << track.sectors.front().id.n);
            AddTrack(writer, medium, c, h);
            // The limits are checked after the track is added. A failure returns before `out` is
            // touched.
            if (expanded > kImageDiskMaxData || writer.size() > kTrackImageMaxBytes) return tooMuch();
        }
    }
    // The caller's vector is replaced only here, once every track has been encoded.
    out = std::move(bytes);
    return {};
}

}  // namespace duvo::floppy
