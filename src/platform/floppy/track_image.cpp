#include "platform/floppy/track_image.h"

#include <algorithm>
#include <string>
#include <utility>

namespace duvo::floppy {

namespace {

// Header fields (byte offsets). docs/track-image-format.md has the full layout.
constexpr std::size_t kMajorAt = 8;
constexpr std::size_t kMinorAt = 10;
constexpr std::size_t kHeaderSizeAt = 12;
constexpr std::size_t kFileFlagsAt = 16;
constexpr std::size_t kCoatingAt = 20;
constexpr std::size_t kHeaderReservedAt = 21;
constexpr std::size_t kTrackCountAt = 22;
constexpr std::size_t kDefectsOffsetAt = 24;  // the list of physical defects, after the track records
constexpr std::size_t kDefectsSizeAt = 28;

constexpr std::uint32_t kFileHasDefects = 0x01;
constexpr std::uint32_t kKnownFileFlags = kFileHasDefects;

// Larger headers are for later minor versions, which may add fields a reader can skip.
constexpr std::size_t kMaxHeaderBytes = 4096;

constexpr std::uint8_t kSectorCrcError = 0x01;
constexpr std::uint8_t kSectorMissingData = 0x02;
constexpr std::uint8_t kKnownSectorFlags = kSectorCrcError | kSectorMissingData;

constexpr int kTrackSlots = Medium::kCylinders * Medium::kHeads;

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::string Hex(std::uint32_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return text + "h";
}

std::string At(std::size_t offset) {
    return " at byte " + std::to_string(offset);
}

// One pass over the file. Every read is checked against what is left, so a count or length that
// claims more than the file holds stops the reader before anything is allocated for it.
class TrackImageReader {
  public:
    TrackImageReader(std::span<const std::uint8_t> bytes, const std::filesystem::path& path)
        : bytes_(bytes), path_(path) {}

    MediaFileResult Read(Medium& out) {
        MediaFileResult header = ReadHeader();
        if (!header.ok()) return header;

        Medium medium(coating_);
        std::vector<bool> seen(kTrackSlots, false);
        std::size_t offset = headerSize_;
        for (unsigned i = 0; i < trackCount_; ++i) {
            MediaFileResult track = ReadTrack(i, offset, seen, medium);
            if (!track.ok()) return track;
        }
        if (hasDefects_) {
            MediaFileResult defects = ReadDefects(offset, medium);
            if (!defects.ok()) return defects;
        }
        if (offset != bytes_.size()) {
            return Corrupt(std::to_string(bytes_.size() - offset) + " bytes follow the last " +
                           (hasDefects_ ? "defect record" : "track record") + At(offset));
        }
        out = std::move(medium);
        return {};
    }

  private:
    MediaFileResult Corrupt(const std::string& why) const {
        return {MediaFileStatus::kCorrupt,
                "Cannot use " + path_.string() + " as a disk: it is a damaged track image (" + why + ")."};
    }

    // A field this version does not know holds a value: from a later minor version that is a
    // feature we cannot honour (and must not drop by saving the file again); otherwise damage.
    MediaFileResult Unknown(const std::string& what) const {
        if (minor_ > kTrackImageMinorVersion) {
            return {MediaFileStatus::kNewerVersion,
                    "Cannot use " + path_.string() +
                        ": it was written by a newer version of DUVODisk (track image " + Version() +
                        ") and uses something this version does not know (" + what + ")."};
        }
        return Corrupt(what);
    }

    std::string Version() const { return "version " + std::to_string(major_) + "." + std::to_string(minor_); }

    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && bytes_.size() - offset >= count;
    }

    MediaFileResult ReadHeader() {
        if (!HasTrackImageSignature(bytes_)) {
            return Corrupt("it does not begin with the track image signature");
        }
        if (!Has(0, kTrackImageHeaderBytes)) {
            return Corrupt("the file ends inside the " + std::to_string(kTrackImageHeaderBytes) +
                           "-byte header; it is " + std::to_string(bytes_.size()) + " bytes long");
        }
        major_ = Le16(bytes_, kMajorAt);
        minor_ = Le16(bytes_, kMinorAt);
        if (major_ > kTrackImageMajorVersion) {
            return {MediaFileStatus::kNewerVersion,
                    "Cannot use " + path_.string() +
                        ": it was written by a newer version of DUVODisk (track image " + Version() +
                        "; this version reads version " + std::to_string(kTrackImageMajorVersion) +
                        ".x). Open it with that version or a later one."};
        }
        if (major_ == 0) return Corrupt("version 0." + std::to_string(minor_) + " does not exist");

        const std::uint32_t headerSize = Le32(bytes_, kHeaderSizeAt);
        if (headerSize < kTrackImageHeaderBytes || headerSize > kMaxHeaderBytes ||
            (minor_ <= kTrackImageMinorVersion && headerSize != kTrackImageHeaderBytes)) {
            return Corrupt("a header size of " + std::to_string(headerSize) + " bytes for " + Version());
        }
        if (!Has(0, headerSize)) {
            return Corrupt("the file ends inside the " + std::to_string(headerSize) + "-byte header; it is " +
                           std::to_string(bytes_.size()) + " bytes long");
        }
        headerSize_ = headerSize;

        const std::uint32_t flags = Le32(bytes_, kFileFlagsAt);
        // A 1.0 file has no defect list: the flag was only reserved then.
        const std::uint32_t known = minor_ >= 1 ? kKnownFileFlags : 0;
        if ((flags & ~known) != 0) return Unknown("unknown file flags " + Hex(flags));
        hasDefects_ = (flags & kFileHasDefects) != 0;
        defectsOffset_ = Le32(bytes_, kDefectsOffsetAt);
        defectsSize_ = Le32(bytes_, kDefectsSizeAt);
        if (bytes_[kHeaderReservedAt] != 0 || (!hasDefects_ && (defectsOffset_ != 0 || defectsSize_ != 0))) {
            return Unknown("reserved header fields are not zero");
        }
        if (bytes_[kCoatingAt] >= kDensityCount) {
            return Corrupt("coating density " + std::to_string(bytes_[kCoatingAt]));
        }
        coating_ = static_cast<Density>(bytes_[kCoatingAt]);

        trackCount_ = Le16(bytes_, kTrackCountAt);
        if (trackCount_ > kTrackSlots) {
            return Corrupt(std::to_string(trackCount_) + " track records, more than the " +
                           std::to_string(kTrackSlots) + " tracks of a disk");
        }
        return {};
    }

    MediaFileResult ReadTrack(unsigned index, std::size_t& offset, std::vector<bool>& seen, Medium& medium) {
        if (!Has(offset, kTrackRecordBytes)) {
            return Corrupt("the file ends inside track record " + std::to_string(index + 1) + " of " +
                           std::to_string(trackCount_) + At(offset));
        }
        const std::size_t start = offset;
        const unsigned cylinder = bytes_[offset];
        const unsigned head = bytes_[offset + 1];
        const unsigned density = bytes_[offset + 2];
        const unsigned flags = bytes_[offset + 3];
        const unsigned sectorCount = Le16(bytes_, offset + 4);
        const unsigned reserved = Le16(bytes_, offset + 6);
        offset += kTrackRecordBytes;

        const std::string where = "cylinder " + std::to_string(cylinder) + ", head " + std::to_string(head);
        if (cylinder >= static_cast<unsigned>(Medium::kCylinders) ||
            head >= static_cast<unsigned>(Medium::kHeads)) {
            return Corrupt("a track record for " + where + At(start) + ", which no disk has");
        }
        const std::size_t slot = cylinder * Medium::kHeads + head;
        if (seen[slot]) return Corrupt("a second track record for " + where + At(start));
        seen[slot] = true;
        if (density >= static_cast<unsigned>(kDensityCount)) {
            return Corrupt(where + " has density " + std::to_string(density) + At(start));
        }
        if (flags != 0) return Unknown(where + " has unknown track flags " + Hex(flags));
        if (reserved != 0) return Unknown(where + " has a reserved track field that is not zero");
        if (sectorCount > kTrackImageMaxSectors) {
            return Corrupt(where + " claims " + std::to_string(sectorCount) + " sectors, more than " +
                           std::to_string(kTrackImageMaxSectors));
        }
        if (!Has(offset, sectorCount * kSectorRecordBytes)) {
            return Corrupt("the file ends inside the " + std::to_string(sectorCount) + " sectors of " +
                           where);
        }

        Track track;
        track.formatted = true;
        track.density = static_cast<Density>(density);
        track.sectors.resize(sectorCount);
        for (unsigned s = 0; s < sectorCount; ++s) {
            MediaFileResult sector = ReadSector(where, s, offset, track.sectors[s]);
            if (!sector.ok()) return sector;
        }
        medium.At(static_cast<int>(cylinder), static_cast<int>(head)) = std::move(track);
        return {};
    }

    // The defect list follows the last track record directly.
    MediaFileResult ReadDefects(std::size_t& offset, Medium& medium) {
        if (defectsOffset_ != offset) {
            return Corrupt("the defect list is said to start at byte " + std::to_string(defectsOffset_) +
                           ", not right after the last track record" + At(offset));
        }
        if (defectsSize_ % kDefectRecordBytes != 0 || !Has(offset, defectsSize_)) {
            return Corrupt("a defect list of " + std::to_string(defectsSize_) + " bytes" + At(offset));
        }
        for (std::size_t end = offset + defectsSize_; offset < end; offset += kDefectRecordBytes) {
            const Defect defect{bytes_[offset], bytes_[offset + 1], bytes_[offset + 2]};
            if (bytes_[offset + 3] != 0)
                return Unknown("a defect record has a reserved field that is not zero");
            if (!medium.AddDefect(defect)) {
                return Corrupt("a defect at cylinder " + std::to_string(defect.cylinder) + ", head " +
                               std::to_string(defect.head) + " that no disk has, or twice" + At(offset));
            }
        }
        return {};
    }

    MediaFileResult ReadSector(const std::string& where, unsigned index, std::size_t& offset, Sector& out) {
        // Named only for a message: most sectors never need one.
        const auto which = [&] { return where + ", sector record " + std::to_string(index + 1); };
        if (!Has(offset, kSectorRecordBytes)) return Corrupt("the file ends inside " + which() + At(offset));
        const std::size_t start = offset;
        out.id = {bytes_[offset], bytes_[offset + 1], bytes_[offset + 2], bytes_[offset + 3]};
        const unsigned flags = bytes_[offset + 4];
        const unsigned reserved = bytes_[offset + 5];
        const std::size_t length = Le16(bytes_, offset + 6);
        offset += kSectorRecordBytes;

        if ((flags & ~kKnownSectorFlags) != 0)
            return Unknown(which() + " has unknown sector flags " + Hex(flags));
        if (reserved != 0) return Unknown(which() + " has a reserved field that is not zero");
        out.crcError = (flags & kSectorCrcError) != 0;
        out.missingData = (flags & kSectorMissingData) != 0;
        if (length > kTrackImageMaxData) {
            return Corrupt(which() + " claims " + std::to_string(length) + " bytes of data, more than " +
                           std::to_string(kTrackImageMaxData) + At(start));
        }
        if (!Has(offset, length)) {
            return Corrupt("the file ends inside the " + std::to_string(length) + " data bytes of " +
                           which() + At(offset));
        }
        out.data.assign(bytes_.begin() + offset, bytes_.begin() + offset + length);
        offset += length;
        return {};
    }

    std::span<const std::uint8_t> bytes_;
    const std::filesystem::path& path_;
    std::uint16_t major_ = 0;
    std::uint16_t minor_ = 0;
    std::size_t headerSize_ = 0;
    Density coating_ = Density::Double;
    unsigned trackCount_ = 0;
    bool hasDefects_ = false;
    std::uint32_t defectsOffset_ = 0;
    std::uint32_t defectsSize_ = 0;
};

}  // namespace

bool HasTrackImageSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kTrackImageSignature.size() &&
           std::equal(kTrackImageSignature.begin(), kTrackImageSignature.end(), bytes.begin());
}

MediaFileResult TrackImageTooLarge(const std::filesystem::path& path, std::uintmax_t bytes) {
    return {MediaFileStatus::kCorrupt, "Cannot use " + path.string() + " as a disk: it is " +
                                           std::to_string(bytes) +
                                           " bytes long, far more than any floppy disk holds."};
}

MediaFileResult DecodeTrackImage(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                                 Medium& out) {
    if (bytes.size() > kTrackImageMaxBytes) return TrackImageTooLarge(path, bytes.size());
    return TrackImageReader(bytes, path).Read(out);
}

MediaFileResult EncodeTrackImage(const Medium& medium, const std::filesystem::path& path,
                                 std::vector<std::uint8_t>& out) {
    auto refuse = [&](const std::string& why) {
        return MediaFileResult{MediaFileStatus::kCannotWrite, "Cannot write the disk to " + path.string() +
                                                                  ": " + why + ". Nothing was written."};
    };

    std::vector<std::uint8_t> bytes;
    bytes.insert(bytes.end(), kTrackImageSignature.begin(), kTrackImageSignature.end());
    PutLe16(bytes, kTrackImageMajorVersion);
    PutLe16(bytes, kTrackImageMinorVersion);
    PutLe32(bytes, kTrackImageHeaderBytes);
    const bool hasDefects = !medium.defects().empty();
    PutLe32(bytes, hasDefects ? kFileHasDefects : 0);
    bytes.push_back(static_cast<std::uint8_t>(medium.highest()));
    bytes.push_back(0);  // reserved
    const std::size_t trackCountAt = bytes.size();
    PutLe16(bytes, 0);  // track count, filled in below
    const std::size_t defectsAt = bytes.size();
    PutLe32(bytes, 0);  // physical defects: offset, filled in below
    PutLe32(bytes, 0);  // physical defects: size

    // Unformatted tracks have no record: a track without one is unformatted.
    std::uint16_t tracks = 0;
    for (int c = 0; c < Medium::kCylinders; ++c) {
        for (int h = 0; h < Medium::kHeads; ++h) {
            const Track& track = medium.At(c, h);
            if (!track.formatted) continue;
            if (track.sectors.size() > static_cast<std::size_t>(kTrackImageMaxSectors)) {
                return refuse("cylinder " + std::to_string(c) + ", head " + std::to_string(h) + " has " +
                              std::to_string(track.sectors.size()) +
                              " sectors, more than a track image holds");
            }
            ++tracks;
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(static_cast<std::uint8_t>(h));
            bytes.push_back(static_cast<std::uint8_t>(track.density));
            bytes.push_back(0);  // track flags
            PutLe16(bytes, static_cast<std::uint16_t>(track.sectors.size()));
            PutLe16(bytes, 0);  // reserved
            for (const Sector& sector : track.sectors) {
                if (sector.data.size() > kTrackImageMaxData) {
                    return refuse("a sector of cylinder " + std::to_string(c) + ", head " +
                                  std::to_string(h) + " holds " + std::to_string(sector.data.size()) +
                                  " bytes, more than " + std::to_string(kTrackImageMaxData));
                }
                bytes.push_back(sector.id.c);
                bytes.push_back(sector.id.h);
                bytes.push_back(sector.id.r);
                bytes.push_back(sector.id.n);
                bytes.push_back(static_cast<std::uint8_t>((sector.crcError ? kSectorCrcError : 0) |
                                                          (sector.missingData ? kSectorMissingData : 0)));
                bytes.push_back(0);  // reserved
                PutLe16(bytes, static_cast<std::uint16_t>(sector.data.size()));
                bytes.insert(bytes.end(), sector.data.begin(), sector.data.end());
            }
            if (bytes.size() > kTrackImageMaxBytes)
                return refuse("the disk holds more data than a track image may");
        }
    }
    bytes[trackCountAt] = static_cast<std::uint8_t>(tracks);
    bytes[trackCountAt + 1] = static_cast<std::uint8_t>(tracks >> 8);
    if (hasDefects) {
        const auto listAt = static_cast<std::uint32_t>(bytes.size());
        for (const Defect& defect : medium.defects()) {
            bytes.insert(bytes.end(), {defect.cylinder, defect.head, defect.sector, 0});
        }
        const auto listSize = static_cast<std::uint32_t>(bytes.size() - listAt);
        for (int i = 0; i < 4; ++i) {
            bytes[defectsAt + i] = static_cast<std::uint8_t>(listAt >> (8 * i));
            bytes[defectsAt + 4 + i] = static_cast<std::uint8_t>(listSize >> (8 * i));
        }
    }
    out = std::move(bytes);
    return {};
}

}  // namespace duvo::floppy
