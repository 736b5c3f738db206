/*
 * Decodes an ImageDisk archive into a Medium in one forward pass. ImageDiskReader checks the
 * signature and skips the free-text header through 1Ah. It then reads track records until the
 * bytes run out, each filling one slot of a cylinder-by-head table, with its sectors' data records
 * following it. Only after the whole file reads without error is the table moved into a new Medium
 * and assigned to the caller's output. That Medium's density is the greater of the densest track
 * and the hint.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/byte_reader.h"
#include "platform/floppy/image_disk.h"

namespace duvo::floppy {

namespace {

// The fixed start of a track record.
constexpr std::size_t kTrackModeAt = 0;
constexpr std::size_t kTrackCylinderAt = 1;
constexpr std::size_t kTrackHeadAt = 2;
constexpr std::size_t kTrackSectorCountAt = 3;
constexpr std::size_t kTrackSizeCodeAt = 4;
constexpr std::size_t kTrackRecordBytes = 5;

constexpr std::uint8_t kKnownHeadBits = kImageDiskCylinderMap | kImageDiskHeadMap | kImageDiskHeadBit;

// Indexed by mode value. ImageDiskModeDensity does no range check; ReadTrack rejects modes of
// kImageDiskModeCount or more before using it.
constexpr Density kModeDensity[kImageDiskModeCount] = {
    Density::High,    // 500 kbps FM
    Density::Double,  // 300 kbps FM
    Density::Double,  // 250 kbps FM
    Density::High,    // 500 kbps MFM
    Density::Double,  // 300 kbps MFM: a double-density disk in a 1.2 meg drive
    Density::Double,  // 250 kbps MFM
};

std::string At(std::size_t offset) {
    return " at byte " + std::to_string(offset);
}

bool CarriesWholeSector(ImageDiskRecord type) {
    // Types 1, 3, 5 and 7 carry the full sector; 2, 4, 6 and 8 carry one fill byte. Type 0 is
    // handled before this is asked.
    return static_cast<int>(type) % 2 == 1;
}

bool HasDataError(ImageDiskRecord type) {
    // Types 5 to 8 mark a data error; they are the values from kError on.
    return type >= ImageDiskRecord::kError;
}

// One pass over the file, track record by track record; each count is checked against what is left
// before anything is taken or allocated for it.
class ImageDiskReader {
  public:
    ImageDiskReader(std::span<const std::uint8_t> bytes, const std::filesystem::path& path)
        : bytes_(bytes), reader_(bytes), path_(path) {}

    MediaFileResult Read(Density coatingHint, Medium& out) {
        MediaFileResult header = SkipHeader();
        if (!header.ok()) return header;
        // All bytes after the header must form whole track records; a trailing partial record
        // fails as damaged.
        while (reader_.remaining() != 0) {
            MediaFileResult track = ReadTrack();
            if (!track.ok()) return track;
        }
        // The comparison follows Density's own ordering.
        Medium medium(highest_ > coatingHint ? highest_ : coatingHint);
        for (int c = 0; c < Medium::kCylinders; ++c) {
            // Slots no record filled stay default-constructed Tracks, so cylinders the file leaves
            // out come through that way.
            for (int h = 0; h < Medium::kHeads; ++h) medium.At(c, h) = std::move(tracks_[Slot(c, h)]);
        }
        out = std::move(medium);
        return {};
    }

  private:
    MediaFileResult Damaged(const std::string& why) const {
        return {MediaFileStatus::kCorrupt,
                "Cannot use " + path_.string() + " as a disk: it is a damaged ImageDisk file (" + why + ")."};
    }

    // The header is free text up to the first 1Ah; only "IMD " at its start is certain.
    MediaFileResult SkipHeader() {
        if (!HasImageDiskSignature(bytes_)) return Damaged("it does not begin with \"IMD \"");
        const auto end = std::find(bytes_.begin(), bytes_.end(), kImageDiskHeaderEnd);
        if (end == bytes_.end()) return Damaged("its header text has no end mark (1Ah)");
        // Takes bytes through the 1Ah itself, so the reader stands on the first track record.
        reader_.Take(static_cast<std::size_t>(end - bytes_.begin()) + 1);
        return {};
    }

    static std::size_t Slot(unsigned cylinder, unsigned head) { return cylinder * Medium::kHeads + head; }

    MediaFileResult ReadTrack() {
        const std::size_t start = reader_.offset();
        const auto record = reader_.Take(kTrackRecordBytes);
        if (!record) {
            return Damaged("the file ends inside a track's first " + std::to_string(kTrackRecordBytes) +
                           " bytes" + At(start));
        }
        const unsigned mode = (*record)[kTrackModeAt];
        const unsigned cylinder = (*record)[kTrackCylinderAt];
        const std::uint8_t headByte = (*record)[kTrackHeadAt];
        // Only bit 0 names the head, so 41h (head map present, head 1) gives head 1; the map flags
        // are tested on headByte separately.
        const unsigned head = headByte & kImageDiskHeadBit;
        const std::size_t count = (*record)[kTrackSectorCountAt];
        const unsigned sizeCode = (*record)[kTrackSizeCodeAt];

        const std::string where = "cylinder " + std::to_string(cylinder) + ", head " + std::to_string(head);
        if (mode >= static_cast<unsigned>(kImageDiskModeCount)) {
            return Damaged(where + " has mode " + std::to_string(mode) + At(start));
        }
        if ((headByte & ~kKnownHeadBits) != 0) {
            return Damaged(where + " has a head byte of " + std::to_string(headByte) + At(start));
        }
        if (cylinder >= static_cast<unsigned>(Medium::kCylinders)) {
            return Damaged("a track for " + where + At(start) + ", which no disk has");
        }
        // The slot is marked before the later checks, but any failure ends the whole read and
        // leaves `out` untouched.
        if (seen_[Slot(cylinder, head)]) return Damaged("a second track for " + where + At(start));
        seen_[Slot(cylinder, head)] = true;
        if (sizeCode == kImageDiskSizeTable) {
            return {MediaFileStatus::kCorrupt, "Cannot use " + path_.string() + " as a disk: " + where +
                                                   " of this ImageDisk file has sectors of varying sizes, "
                                                   "which this program does not read."};
        }
        if (sizeCode > kImageDiskLargestSizeCode) {
            return Damaged(where + " has size code " + std::to_string(sizeCode) + At(start));
        }

        // Every record has a sector-number map, and a cylinder map and a head map each add count
        // bytes when their flag is set. For example, 18 sectors with both flags take 54 bytes.
        const std::size_t mapsBytes =
            count * (1 + ((headByte & kImageDiskCylinderMap) != 0) + ((headByte & kImageDiskHeadMap) != 0));
        const auto maps = reader_.Take(mapsBytes);
        if (!maps) return Damaged("the file ends inside the sector maps of " + where);
        const std::span<const std::uint8_t> numbers = maps->first(count);
        std::span<const std::uint8_t> rest = maps->subspan(count);
        std::span<const std::uint8_t> cylinders;
        std::span<const std::uint8_t> heads;
        if (headByte & kImageDiskCylinderMap) {
            cylinders = rest.first(count);
            rest = rest.subspan(count);
        }
        if (headByte & kImageDiskHeadMap) heads = rest.first(count);

        // A track without sectors is one the archiving drive found nothing on.
        if (count == 0) return {};

        const std::size_t size = std::size_t{128} << sizeCode;
        // Compressed records make a small file stand for a large disk: no more than any disk holds.
        expanded_ += count * size;
        // The total runs across all tracks. One track adds at most 255 × 8192 = 2,088,960 bytes,
        // so the sum cannot overflow before this check stops it.
        if (expanded_ > kImageDiskMaxData) {
            return Damaged("its sectors up to " + where + " come to " + std::to_string(expanded_) +
                           " bytes, far more than any floppy disk holds");
        }

        Track& track = tracks_[Slot(cylinder, head)];
        track.formatted = true;
        // highest_ takes the maximum only over tracks with at least one sector.
        track.density = ImageDiskModeDensity(static_cast<ImageDiskMode>(mode));
        track.sectors.resize(count);
        for (std::size_t s = 0; s < count; ++s) {
            Sector& sector = track.sectors[s];
            // Without a cylinder or head map, the IDs carry the record's own cylinder and head.
            sector.id = {cylinders.empty() ? static_cast<std::uint8_t>(cylinder) : cylinders[s],
                         heads.empty() ? static_cast<std::uint8_t>(head) : heads[s], numbers[s],
                         static_cast<std::uint8_t>(sizeCode)};
            MediaFileResult data = ReadData(where, s, size, sector);
            if (!data.ok()) return data;
        }
        highest_ = std::max(highest_, track.density);
        return {};
    }

    MediaFileResult ReadData(const std::string& where, std::size_t index, std::size_t size, Sector& out) {
        const auto which = [&] { return where + ", sector " + std::to_string(index + 1); };
        const std::size_t start = reader_.offset();
        const auto typeByte = reader_.Take(1);
        if (!typeByte) return Damaged("the file ends before the data of " + which());
        if ((*typeByte)[0] >= kImageDiskRecordCount) {
            return Damaged(which() + " has data record type " + std::to_string((*typeByte)[0]) + At(start));
        }
        const auto type = static_cast<ImageDiskRecord>((*typeByte)[0]);
        if (type == ImageDiskRecord::kUnavailable) {
            // An unavailable record has no bytes after its type: the sector keeps its ID and takes
            // no data.
            out.missingData = true;
            return {};
        }
        // Deleted marks are not kept: types 3 and 4 read as 1 and 2, and only the error flag
        // survives.
        out.crcError = HasDataError(type);
        if (CarriesWholeSector(type)) {
            const auto data = reader_.Take(size);
            if (!data) return Damaged("the file ends inside the data of " + which());
            out.data.assign(data->begin(), data->end());
        } else {
            const auto fill = reader_.Take(1);
            if (!fill) return Damaged("the file ends inside the data of " + which());
            // A compressed record expands one byte to the full size. Type 2 with fill E5h and size
            // code 2 gives 512 bytes of E5h.
            out.data.assign(size, (*fill)[0]);
        }
        return {};
    }

    std::span<const std::uint8_t> bytes_;
    base::ByteReader reader_;
    const std::filesystem::path& path_;
    std::vector<Track> tracks_ = std::vector<Track>(Medium::kCylinders * Medium::kHeads);
    // Catches a second record for the same track, which would otherwise overwrite the first.
    std::vector<bool> seen_ = std::vector<bool>(Medium::kCylinders * Medium::kHeads, false);
    Density highest_ = Density::Double;
    std::size_t expanded_ = 0;  // sector bytes read so far, compressed ones at their full size
};

}  // namespace

Density ImageDiskModeDensity(ImageDiskMode mode) {
    return kModeDensity[static_cast<int>(mode)];
}

bool HasImageDiskSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kImageDiskSignature.size() &&
           std::equal(kImageDiskSignature.begin(), kImageDiskSignature.end(), bytes.begin());
}

MediaFileResult DecodeImageDisk(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                                Density coatingHint, Medium& out) {
    // The reader is a temporary that lives only for this call, so the spans and path reference it
    // holds stay valid throughout.
    return ImageDiskReader(bytes, path).Read(coatingHint, out);
}

}  // namespace duvo::floppy
