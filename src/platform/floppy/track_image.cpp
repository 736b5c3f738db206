/*
 * Reads and writes the track image format: a fixed header, one record per formatted track with its
 * sector records and data inline, then an optional defect list. Decoding is a single forward pass
 * of TrackImageReader: ReadHeader checks versions, flags and counts, ReadTrack and ReadSector fill
 * a fresh Medium, ReadDefects adds defects, and leftover bytes fail the load. Values this version
 * does not know are reported as a newer version when the file's minor version is above ours, else
 * as damage. Encoding reserves the header, writes the records, then fills the header once the
 * track count and defect offset are known.
 */
#include "platform/floppy/track_image.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/byte_order.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace duvo::floppy {

namespace {

// Header fields (byte offsets). docs/track-image-format.md has the full layout.
constexpr std::size_t kSignatureAt = 0;
// The version numbers are 16-bit little-endian; the header size at 12 and the file flags at 16 are
// 32-bit.
constexpr std::size_t kMajorAt = 8;
constexpr std::size_t kMinorAt = 10;
constexpr std::size_t kHeaderSizeAt = 12;
constexpr std::size_t kFileFlagsAt = 16;
// One byte each: the coating density, then a reserved byte that must be zero.
constexpr std::size_t kCoatingAt = 20;
constexpr std::size_t kHeaderReservedAt = 21;
constexpr std::size_t kTrackCountAt = 22;
constexpr std::size_t kDefectsOffsetAt = 24;  // the list of physical defects, after the track records
// The defect offset and size are 32-bit and must both be zero unless the defect flag is set.
constexpr std::size_t kDefectsSizeAt = 28;

// Track record fields.
constexpr std::size_t kTrackCylinderAt = 0;
// Cylinder, head, density and flags are one byte each; the sector count and the reserved field are
// 16-bit little-endian.
constexpr std::size_t kTrackHeadAt = 1;
constexpr std::size_t kTrackDensityAt = 2;
constexpr std::size_t kTrackFlagsAt = 3;
constexpr std::size_t kTrackSectorCountAt = 4;
constexpr std::size_t kTrackReservedAt = 6;

// Sector record fields.
constexpr std::size_t kSectorIdAt = 0;  // C, H, R, N
// Flags and reserved are one byte each and the data length is 16-bit; the data bytes follow the
// record directly.
constexpr std::size_t kSectorFlagsAt = 4;
constexpr std::size_t kSectorReservedAt = 5;
constexpr std::size_t kSectorLengthAt = 6;

// Defect record fields.
constexpr std::size_t kDefectCylinderAt = 0;
// Each defect field is a single byte; the reserved byte must be zero.
constexpr std::size_t kDefectHeadAt = 1;
constexpr std::size_t kDefectSectorAt = 2;
constexpr std::size_t kDefectReservedAt = 3;

constexpr std::uint32_t kFileHasDefects = 0x01;
// The defect flag is the only file flag, and it is known only from minor version 1 on (see
// ReadHeader).
constexpr std::uint32_t kKnownFileFlags = kFileHasDefects;

// Larger headers are for later minor versions, which may add fields a reader can skip.
constexpr std::size_t kMaxHeaderBytes = 4096;

constexpr std::uint8_t kSectorCrcError = 0x01;
constexpr std::uint8_t kSectorMissingData = 0x02;
// Any other sector flag bit makes a sector record unknown to this version.
constexpr std::uint8_t kKnownSectorFlags = kSectorCrcError | kSectorMissingData;

// One slot per cylinder and head pair; it bounds the track count and sizes the `seen` table that
// catches repeated track records.
constexpr int kTrackSlots = Medium::kCylinders * Medium::kHeads;

// Builds uppercase hex from the lowest digit up, inserting each at the front: 0x1A gives "A", then
// "1A", then "1Ah". The do-while makes zero print as "0h".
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

// One pass over the file. Every record is checked against what is left, so a count or length that
// claims more than the file holds stops the reader before anything is allocated for it.
class TrackImageReader {
  public:
    // bytes_ keeps the whole file for the signature check and header view while reader_ walks it
    // forward; path_ is held by reference, so the path must outlive the reader.
    TrackImageReader(std::span<const std::uint8_t> bytes, const std::filesystem::path& path)
        : bytes_(bytes), reader_(bytes), path_(path) {}

    // Everything is built in a local Medium and moved into `out` only after the whole file checks
    // out, so a failed load leaves the caller's medium as it was.
    MediaFileResult Read(Medium& out) {
        MediaFileResult header = ReadHeader();
        if (!header.ok()) return header;

        Medium medium(coating_);
        std::vector<bool> seen(kTrackSlots, false);
        for (unsigned i = 0; i < trackCount_; ++i) {
            MediaFileResult track = ReadTrack(i, seen, medium);
            if (!track.ok()) return track;
        }
        // Without the flag there is no list to read, and ReadHeader has already required the
        // offset and size to be zero.
        if (hasDefects_) {
            MediaFileResult defects = ReadDefects(medium);
            if (!defects.ok()) return defects;
        }
        // Bytes left after the last record fail the load, so every byte of the file must belong to
        // a record.
        if (reader_.remaining() != 0) {
            return Corrupt(std::to_string(reader_.remaining()) + " bytes follow the last " +
                           (hasDefects_ ? "defect record" : "track record") + At(reader_.offset()));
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
        // Unknown content counts as a newer feature only when the file's minor version is above
        // ours: a file of a later minor reports kNewerVersion, one of our own minor or older
        // reports damage.
        if (minor_ > kTrackImageMinorVersion) {
            return {MediaFileStatus::kNewerVersion,
                    "Cannot use " + path_.string() +
                        ": it was written by a newer version of DUVODisk (track image " + Version() +
                        ") and uses something this version does not know (" + what + ")."};
        }
        return Corrupt(what);
    }

    std::string Version() const { return "version " + std::to_string(major_) + "." + std::to_string(minor_); }

    MediaFileResult ReadHeader() {
        if (!HasTrackImageSignature(bytes_)) {
            return Corrupt("it does not begin with the track image signature");
        }
        // The whole fixed header must be there before any field is loaded from it.
        if (!reader_.Has(kTrackImageHeaderBytes)) {
            return Corrupt("the file ends inside the " + std::to_string(kTrackImageHeaderBytes) +
                           "-byte header; it is " + std::to_string(bytes_.size()) + " bytes long");
        }
        // Fields come only from the fixed-size prefix; the extra bytes of a later minor's longer
        // header are never looked at.
        const std::span<const std::uint8_t> header = bytes_.first(kTrackImageHeaderBytes);
        major_ = base::LoadLe16(header, kMajorAt);
        minor_ = base::LoadLe16(header, kMinorAt);
        // Only a larger major version is incompatible; any minor of a known major is read, and its
        // unknown fields are caught further on.
        if (major_ > kTrackImageMajorVersion) {
            return {MediaFileStatus::kNewerVersion,
                    "Cannot use " + path_.string() +
                        ": it was written by a newer version of DUVODisk (track image " + Version() +
                        "; this version reads version " + std::to_string(kTrackImageMajorVersion) +
                        ".x). Open it with that version or a later one."};
        }
        if (major_ == 0) return Corrupt("version 0." + std::to_string(minor_) + " does not exist");

        const std::uint32_t headerSize = base::LoadLe32(header, kHeaderSizeAt);
        // A file of our minor version or older must declare exactly our header size; a later minor
        // may declare a longer one, up to kMaxHeaderBytes.
        if (headerSize < kTrackImageHeaderBytes || headerSize > kMaxHeaderBytes ||
            (minor_ <= kTrackImageMinorVersion && headerSize != kTrackImageHeaderBytes)) {
            return Corrupt("a header size of " + std::to_string(headerSize) + " bytes for " + Version());
        }
        // The fields of a later minor version's longer header are skipped.
        if (!reader_.Take(headerSize)) {
            return Corrupt("the file ends inside the " + std::to_string(headerSize) + "-byte header; it is " +
                           std::to_string(bytes_.size()) + " bytes long");
        }

        const std::uint32_t flags = base::LoadLe32(header, kFileFlagsAt);
        // A 1.0 file has no defect list: the flag was only reserved then.
        const std::uint32_t known = minor_ >= 1 ? kKnownFileFlags : 0;
        // For a 1.0 file every set bit is unknown, the defect flag included: flags 01h is rejected
        // in a 1.0 file and accepted in a 1.1 file.
        if ((flags & ~known) != 0) return Unknown("unknown file flags " + Hex(flags));
        hasDefects_ = (flags & kFileHasDefects) != 0;
        defectsOffset_ = base::LoadLe32(header, kDefectsOffsetAt);
        defectsSize_ = base::LoadLe32(header, kDefectsSizeAt);
        // The defect offset and size must both be zero when no list is claimed, since a nonzero
        // value could only be a newer field or damage.
        if (header[kHeaderReservedAt] != 0 || (!hasDefects_ && (defectsOffset_ != 0 || defectsSize_ != 0))) {
            return Unknown("reserved header fields are not zero");
        }
        // The coating byte is cast to Density below, so it must be a valid density index.
        if (header[kCoatingAt] >= kDensityCount) {
            return Corrupt("coating density " + std::to_string(header[kCoatingAt]));
        }
        coating_ = static_cast<Density>(header[kCoatingAt]);

        trackCount_ = base::LoadLe16(header, kTrackCountAt);
        // More records than a disk has tracks must be damage; it is caught here, before any track
        // is read.
        if (trackCount_ > kTrackSlots) {
            return Corrupt(std::to_string(trackCount_) + " track records, more than the " +
                           std::to_string(kTrackSlots) + " tracks of a disk");
        }
        return {};
    }

    MediaFileResult ReadTrack(unsigned index, std::vector<bool>& seen, Medium& medium) {
        // The start offset is taken before the record is consumed, so messages point at the
        // record's first byte.
        const std::size_t start = reader_.offset();
        const auto record = reader_.Take(kTrackRecordBytes);
        if (!record) {
            return Corrupt("the file ends inside track record " + std::to_string(index + 1) + " of " +
                           std::to_string(trackCount_) + At(start));
        }
        const unsigned cylinder = (*record)[kTrackCylinderAt];
        const unsigned head = (*record)[kTrackHeadAt];
        const unsigned density = (*record)[kTrackDensityAt];
        const unsigned flags = (*record)[kTrackFlagsAt];
        const unsigned sectorCount = base::LoadLe16(*record, kTrackSectorCountAt);
        const unsigned reserved = base::LoadLe16(*record, kTrackReservedAt);

        const std::string where = "cylinder " + std::to_string(cylinder) + ", head " + std::to_string(head);
        // The range check comes before the slot is computed, so the index into `seen` stays in
        // bounds.
        if (cylinder >= static_cast<unsigned>(Medium::kCylinders) ||
            head >= static_cast<unsigned>(Medium::kHeads)) {
            return Corrupt("a track record for " + where + At(start) + ", which no disk has");
        }
        // Each in-range pair gets its own slot: cylinder times kHeads, plus head.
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
        // The sector records (not yet their data) must fit in what is left before resize allocates
        // them, so a large count the file does not back allocates nothing; each data length is
        // checked in ReadSector.
        if (!reader_.Has(sectorCount * kSectorRecordBytes)) {
            return Corrupt("the file ends inside the " + std::to_string(sectorCount) + " sectors of " +
                           where);
        }

        Track track;
        track.formatted = true;
        track.density = static_cast<Density>(density);
        track.sectors.resize(sectorCount);
        for (unsigned s = 0; s < sectorCount; ++s) {
            MediaFileResult sector = ReadSector(where, s, track.sectors[s]);
            if (!sector.ok()) return sector;
        }
        // The track replaces its slot only after all its sectors have been read.
        medium.At(static_cast<int>(cylinder), static_cast<int>(head)) = std::move(track);
        return {};
    }

    // The defect list follows the last track record directly.
    MediaFileResult ReadDefects(Medium& medium) {
        const std::size_t start = reader_.offset();
        // The offset must equal where the reader stands, so the list sits right after the last
        // track with no gap.
        if (defectsOffset_ != start) {
            return Corrupt("the defect list is said to start at byte " + std::to_string(defectsOffset_) +
                           ", not right after the last track record" + At(start));
        }
        // The size must be whole records and fit in what is left; that makes each Take below
        // succeed, which is why its result is dereferenced without a check.
        if (defectsSize_ % kDefectRecordBytes != 0 || !reader_.Has(defectsSize_)) {
            return Corrupt("a defect list of " + std::to_string(defectsSize_) + " bytes" + At(start));
        }
        for (const std::size_t end = start + defectsSize_; reader_.offset() < end;) {
            const std::size_t at = reader_.offset();
            const std::span<const std::uint8_t> record = *reader_.Take(kDefectRecordBytes);
            const Defect defect{record[kDefectCylinderAt], record[kDefectHeadAt], record[kDefectSectorAt]};
            if (record[kDefectReservedAt] != 0)
                return Unknown("a defect record has a reserved field that is not zero");
            // A false from AddDefect is reported as a defect no disk has or one listed twice.
            if (!medium.AddDefect(defect)) {
                return Corrupt("a defect at cylinder " + std::to_string(defect.cylinder) + ", head " +
                               std::to_string(defect.head) + " that no disk has, or twice" + At(at));
            }
        }
        return {};
    }

    MediaFileResult ReadSector(const std::string& where, unsigned index, Sector& out) {
        // Named only for a message: most sectors never need one.
        const auto which = [&] { return where + ", sector record " + std::to_string(index + 1); };
        const std::size_t start = reader_.offset();
        const auto record = reader_.Take(kSectorRecordBytes);
        if (!record) return Corrupt("the file ends inside " + which() + At(start));
        // The four ID bytes are taken as cylinder, head, record number and size code.
        const std::span<const std::uint8_t> id = record->subspan(kSectorIdAt, 4);
        out.id = {id[0], id[1], id[2], id[3]};
        const unsigned flags = (*record)[kSectorFlagsAt];
        const unsigned reserved = (*record)[kSectorReservedAt];
        const std::size_t length = base::LoadLe16(*record, kSectorLengthAt);

        if ((flags & ~kKnownSectorFlags) != 0)
            return Unknown(which() + " has unknown sector flags " + Hex(flags));
        if (reserved != 0) return Unknown(which() + " has a reserved field that is not zero");
        out.crcError = (flags & kSectorCrcError) != 0;
        out.missingData = (flags & kSectorMissingData) != 0;
        // The length is bounded before Take, and Take then checks that the file holds that many
        // bytes.
        if (length > kTrackImageMaxData) {
            return Corrupt(which() + " claims " + std::to_string(length) + " bytes of data, more than " +
                           std::to_string(kTrackImageMaxData) + At(start));
        }
        const std::size_t dataAt = reader_.offset();
        const auto data = reader_.Take(length);
        if (!data) {
            return Corrupt("the file ends inside the " + std::to_string(length) + " data bytes of " +
                           which() + At(dataAt));
        }
        out.data.assign(data->begin(), data->end());
        return {};
    }

    std::span<const std::uint8_t> bytes_;
    base::ByteReader reader_;
    // Used only to name the file in messages.
    const std::filesystem::path& path_;
    // Set by ReadHeader; Unknown compares minor_ with ours, so the header must be read before any
    // other record.
    std::uint16_t major_ = 0;
    std::uint16_t minor_ = 0;
    Density coating_ = Density::Double;
    // These fields come from the header and steer the track loop and ReadDefects.
    unsigned trackCount_ = 0;
    bool hasDefects_ = false;
    std::uint32_t defectsOffset_ = 0;
    std::uint32_t defectsSize_ = 0;
};

}  // namespace

// The size check comes first, so std::equal never reads past a file shorter than the signature.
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
    // An oversize file is refused before any parsing, whatever its content.
    if (bytes.size() > kTrackImageMaxBytes) return TrackImageTooLarge(path, bytes.size());
    return TrackImageReader(bytes, path).Read(out);
}

MediaFileResult EncodeTrackImage(const Medium& medium, const std::filesystem::path& path,
                                 std::vector<std::uint8_t>& out) {
    // `out` is assigned only at the end, so a refusal leaves it unchanged.
    auto refuse = [&](const std::string& why) {
        return MediaFileResult{MediaFileStatus::kCannotWrite, "Cannot write the disk to " + path.string() +
                                                                  ": " + why + ". Nothing was written."};
    };

    // The header is filled in last, when the track count and the defect list's place are known.
    std::vector<std::uint8_t> bytes;
    base::ByteWriter writer(bytes);
    writer.Add(kTrackImageHeaderBytes);

    // Unformatted tracks have no record: a track without one is unformatted.
    std::uint16_t tracks = 0;
    // Tracks are written in cylinder then head order; the reader accepts records in any order.
    for (int c = 0; c < Medium::kCylinders; ++c) {
        for (int h = 0; h < Medium::kHeads; ++h) {
            const Track& track = medium.At(c, h);
            if (!track.formatted) continue;
            // The reader rejects more than kTrackImageMaxSectors sectors, so a larger track is
            // refused rather than written as a file that could not be loaded.
            if (track.sectors.size() > static_cast<std::size_t>(kTrackImageMaxSectors)) {
                return refuse("cylinder " + std::to_string(c) + ", head " + std::to_string(h) + " has " +
                              std::to_string(track.sectors.size()) +
                              " sectors, more than a track image holds");
            }
            ++tracks;
            const std::span<std::uint8_t> record = writer.Add(kTrackRecordBytes);
            record[kTrackCylinderAt] = static_cast<std::uint8_t>(c);
            record[kTrackHeadAt] = static_cast<std::uint8_t>(h);
            record[kTrackDensityAt] = static_cast<std::uint8_t>(track.density);
            base::StoreLe16(record, kTrackSectorCountAt, static_cast<std::uint16_t>(track.sectors.size()));
            for (const Sector& sector : track.sectors) {
                // The length is stored in 16 bits and the reader caps it at kTrackImageMaxData, so
                // a longer sector is refused.
                if (sector.data.size() > kTrackImageMaxData) {
                    return refuse("a sector of cylinder " + std::to_string(c) + ", head " +
                                  std::to_string(h) + " holds " + std::to_string(sector.data.size()) +
                                  " bytes, more than " + std::to_string(kTrackImageMaxData));
                }
                const std::span<std::uint8_t> sectorRecord = writer.Add(kSectorRecordBytes);
                const std::span<std::uint8_t> id = sectorRecord.subspan(kSectorIdAt, 4);
                id[0] = sector.id.c;
                id[1] = sector.id.h;
                id[2] = sector.id.r;
                id[3] = sector.id.n;
                sectorRecord[kSectorFlagsAt] = static_cast<std::uint8_t>(
                    (sector.crcError ? kSectorCrcError : 0) | (sector.missingData ? kSectorMissingData : 0));
                base::StoreLe16(sectorRecord, kSectorLengthAt,
                                static_cast<std::uint16_t>(sector.data.size()));
                writer.Append(sector.data);
            }
            // Checked after each track, so the file stays within the size DecodeTrackImage
            // accepts.
            if (writer.size() > kTrackImageMaxBytes)
                return refuse("the disk holds more data than a track image may");
        }
    }
    // The list's offset is where the last track record ended, which is what ReadDefects requires.
    const std::size_t defectsAt = writer.size();
    for (const Defect& defect : medium.defects()) {
        const std::span<std::uint8_t> record = writer.Add(kDefectRecordBytes);
        record[kDefectCylinderAt] = defect.cylinder;
        record[kDefectHeadAt] = defect.head;
        record[kDefectSectorAt] = defect.sector;
    }

    const bool hasDefects = !medium.defects().empty();
    const std::span<std::uint8_t> header = std::span(bytes).first(kTrackImageHeaderBytes);
    std::copy(kTrackImageSignature.begin(), kTrackImageSignature.end(), header.begin() + kSignatureAt);
    base::StoreLe16(header, kMajorAt, kTrackImageMajorVersion);
    base::StoreLe16(header, kMinorAt, kTrackImageMinorVersion);
    base::StoreLe32(header, kHeaderSizeAt, kTrackImageHeaderBytes);
    base::StoreLe32(header, kFileFlagsAt, hasDefects ? kFileHasDefects : 0);
    // The coating is the medium's highest density; decoding builds the Medium from it.
    header[kCoatingAt] = static_cast<std::uint8_t>(medium.highest());
    base::StoreLe16(header, kTrackCountAt, tracks);
    // Offset and size are written only with the flag set; the reader rejects nonzero values there
    // when the flag is clear.
    if (hasDefects) {
        base::StoreLe32(header, kDefectsOffsetAt, static_cast<std::uint32_t>(defectsAt));
        // The size is whatever follows the offset, which is the defect records alone.
        base::StoreLe32(header, kDefectsSizeAt, static_cast<std::uint32_t>(bytes.size() - defectsAt));
    }
    out = std::move(bytes);
    return {};
}

}  // namespace duvo::floppy
