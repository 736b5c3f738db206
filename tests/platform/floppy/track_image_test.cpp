/*
 * Round-trips Medium objects through the track image format and checks how damaged input is
 * refused. Tests build a Medium with MakeSector, OddMedium or SmallImage, turn it into bytes with
 * EncodeTrackImage or SaveMediumFile, then read the bytes back with DecodeTrackImage or
 * LoadMediumFile and compare with ExpectSameMedium. SmallImage is an 83-byte file with known field
 * offsets, so Put16 and Put32 can patch one little-endian field at a time to make each damage
 * case. Every refusal is checked for its status, and a failed load must leave the receiving Medium
 * as it was.
 */
#include "platform/floppy/track_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/floppy/media_file.h"
#include "platform/floppy/media_fixtures.h"

namespace duvo::floppy {
namespace {

using testing_support::ExpectSameMedium;
using testing_support::FormattedMedium;
using testing_support::k144;
using testing_support::PatternData;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// Builds a Sector from its four-byte ID and its data. The ID order is cylinder, head, record, size
// code, as the layout test writes them. The data is moved in rather than copied, and both flags
// default to a good sector.
Sector MakeSector(SectorId id, std::vector<std::uint8_t> data, bool crcError = false,
                  bool missingData = false) {
    Sector sector;
    sector.id = id;
    sector.data = std::move(data);
    sector.crcError = crcError;
    sector.missingData = missingData;
    return sector;
}

// A disk with everything a raw image cannot hold.
Medium OddMedium() {
    Medium medium(Density::Extra);

    // A regular high-density track, interleaved.
    medium.At(0, 0) = FormattedMedium(k144, Density::High, /*interleave=*/true).At(0, 0);

    // Odd IDs, mixed sizes, data fields longer and shorter than their size code, bad sectors.
    Track& odd = medium.At(0, 1);
    odd.formatted = true;
    // Double density on an extra-density disk: each track record carries its own density byte,
    // separate from the header's coating.
    odd.density = Density::Double;
    // Sizes follow 128 << n: code 0 gives 128 bytes, 2 gives 512 and 6 gives 8192. So 300 bytes
    // under code 2 is short, and 600 under code 1 (256) is long. The last sector holds 16384
    // bytes, the longest data length the reader accepts, with both flags set and every ID byte at
    // 255.
    odd.sectors = {
        MakeSector({0, 1, 1, 2}, PatternData(0, 1, 1, 512)),
        MakeSector({77, 200, 0xF7, 6}, PatternData(0, 1, 2, 8192)),  // address of another track, size 8192
        MakeSector({0, 1, 0, 0}, PatternData(0, 1, 3, 128)),         // sector 0, 128 bytes
        MakeSector({0, 1, 3, 2}, PatternData(0, 1, 4, 300)),         // data field shorter than its size
        MakeSector({0, 1, 4, 1}, PatternData(0, 1, 5, 600)),         // ... and longer
        MakeSector({0, 1, 5, 2}, PatternData(0, 1, 6, 512), /*crcError=*/true),
        MakeSector({0, 1, 6, 2}, {}, false, /*missingData=*/true),
        MakeSector({0, 1, 6, 2}, PatternData(0, 1, 7, 512)),  // the same ID twice
        MakeSector({255, 255, 255, 255}, PatternData(0, 1, 8, 16384), true, true),
    };

    // Formatted, but with no sectors at all: not the same as unformatted.
    medium.At(2, 0).formatted = true;
    medium.At(2, 0).density = Density::High;

    // The most sectors a track record may hold, on the last cylinder of the model.
    Track& full = medium.At(Medium::kCylinders - 1, 1);
    full.formatted = true;
    full.density = Density::Extra;
    // Fills the track to kTrackImageMaxSectors records. The data lengths r % 3 cycle through 0, 1
    // and 2 bytes, so what is tested is the record count, not the data.
    for (int r = 0; r < kTrackImageMaxSectors; ++r) {
        full.sectors.push_back(
            MakeSector({85, 1, static_cast<std::uint8_t>(r), 0}, PatternData(85, 1, r, r % 3)));
    }
    return medium;
}

// Saves OddMedium to a file and loads it back unchanged. The density passed to LoadMediumFile is
// double while the file's coating is extra; the blank-disk test shows that the file's value is the
// one kept.
TEST(TrackImage, ADiskWithEveryOddFeatureRoundTrips) {
    ScratchDir dir;
    const Medium medium = OddMedium();
    const auto file = dir / "odd.dti";
    const MediaFileResult saved = SaveMediumFile(medium, file);
    ASSERT_TRUE(saved.ok()) << saved.message;

    Medium loaded;
    const MediaFileResult result = LoadMediumFile(file, Density::Double, loaded);
    ASSERT_TRUE(result.ok()) << result.message;
    ExpectSameMedium(medium, loaded);
    // Checked on its own: the formatted but empty track at (2, 0) must not come back as
    // unformatted.
    EXPECT_TRUE(loaded.At(2, 0).formatted);
    EXPECT_TRUE(loaded.At(2, 0).sectors.empty());
}

// A Medium with no formatted track encodes to the header alone, because track records are written
// only for formatted tracks. Loading that file must still bring back the coating, for each of the
// three densities.
TEST(TrackImage, ABlankDiskIsAHeaderAndItsCoating) {
    ScratchDir dir;
    for (Density coating : {Density::Double, Density::High, Density::Extra}) {
        const auto file = dir / "blank.dti";
        ASSERT_TRUE(SaveMediumFile(Medium(coating), file).ok());
        EXPECT_EQ(std::filesystem::file_size(file), kTrackImageHeaderBytes);

        Medium loaded(Density::Double);
        // A formatted track left in the target beforehand must be gone after loading: the load
        // replaces the whole Medium, not just the tracks named in the file.
        loaded.At(3, 0).formatted = true;
        ASSERT_TRUE(LoadMediumFile(file, Density::Double, loaded).ok());
        EXPECT_EQ(loaded.FormattedCylinders(), 0);
        EXPECT_EQ(loaded.highest(), coating) << "the coating comes from the file, not the drive";
    }
}

// A protected medium saves without error, and the medium read back is not protected, so the flag
// is not stored in the file.
TEST(TrackImage, WriteProtectionStaysWithTheDriveMap) {
    ScratchDir dir;
    Medium medium = FormattedMedium(k144, Density::High);
    medium.setWriteProtected(true);
    ASSERT_TRUE(SaveMediumFile(medium, dir / "p.dti").ok());
    Medium loaded;
    ASSERT_TRUE(LoadMediumFile(dir / "p.dti", Density::High, loaded).ok());
    EXPECT_FALSE(loaded.writeProtected());
}

// The bytes of docs/track-image-format.md, field by field.
TEST(TrackImage, TheLayoutIsTheDocumentedOne) {
    Medium medium(Density::High);
    Track& track = medium.At(1, 0);
    track.formatted = true;
    track.density = Density::Double;
    // Distinct ID bytes 9, 8, 7, 1 and a 3-byte field under size code 1 (256 bytes) make each ID
    // position and the length easy to tell apart in the expected bytes.
    track.sectors = {MakeSector({9, 8, 7, 1}, {0xAA, 0xBB, 0xCC}, /*crcError=*/true)};

    std::vector<std::uint8_t> bytes;
    // Only the formatted track (1, 0) gets a record, so the header counts one track. Multi-byte
    // fields are little-endian: version 1 and 1, header size 32, track and sector counts 1, data
    // length 3. Coating 1 is high density, track density 0 is double, and sector flag 1 is the CRC
    // error.
    ASSERT_TRUE(EncodeTrackImage(medium, "x.dti", bytes).ok());
    // clang-format off
    const std::vector<std::uint8_t> expected = {
        'D', 'U', 'V', 'O', 'D', 'T', 'I', 0x1A,  // signature
        1, 0, 1, 0,                               // version 1.1
        32, 0, 0, 0,                              // header size
        0, 0, 0, 0,                               // file flags
        1, 0,                                     // coating: high density; reserved
        1, 0,                                     // one track record
        0, 0, 0, 0, 0, 0, 0, 0,                   // physical defects: none
        1, 0, 0, 0, 1, 0, 0, 0,                   // cylinder 1, head 0, double density, flags, 1 sector, reserved
        9, 8, 7, 1, 1, 0, 3, 0,                   // ID 9 8 7 1, CRC error, reserved, 3 data bytes
        0xAA, 0xBB, 0xCC,                         // the data
    };
    // clang-format on
    EXPECT_EQ(bytes, expected);
}

// Defects are the disk's: they come back from the file, after the track records, and damage to
// their list is refused like any other.
TEST(TrackImage, PhysicalDefectsAreKept) {
    Medium medium = FormattedMedium(k144, Density::High);
    // AddDefect refuses a second copy of a listed defect and a cylinder of 86. The reader refuses
    // the same two cases below.
    ASSERT_TRUE(medium.AddDefect({39, 1, 0}));
    ASSERT_TRUE(medium.AddDefect({2, 0, 7}));
    EXPECT_FALSE(medium.AddDefect({2, 0, 7}));
    EXPECT_FALSE(medium.AddDefect({86, 0, 0}));

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeTrackImage(medium, "d.dti", bytes).ok());
    EXPECT_EQ(bytes[16], 0x01);  // the file has a defect list
    // The offset is read from its three low bytes, enough for an image this size. It must point 8
    // bytes before the end: the list comes after the last track record, two defects of four bytes
    // each.
    EXPECT_EQ(bytes[24] | bytes[25] << 8 | bytes[26] << 16,
              static_cast<int>(bytes.size() - 8));  // its offset
    EXPECT_EQ(bytes[28], 8);                        // and size
    // Each entry is the three defect bytes followed by a reserved zero.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()),
              (std::vector<std::uint8_t>{39, 1, 0, 0, 2, 0, 7, 0}));
    Medium loaded;
    ASSERT_TRUE(DecodeTrackImage(bytes, "d.dti", loaded).ok());
    EXPECT_EQ(loaded.defects(), medium.defects());
    // A defect with 0 in its third byte covers every sector of its track here, so sector 5 of (39,
    // 1) counts as defective. The defect (2, 0, 7) marks only sector 7.
    EXPECT_TRUE(loaded.Defective(39, 1, 5));
    EXPECT_TRUE(loaded.Defective(2, 0, 7));
    EXPECT_FALSE(loaded.Defective(2, 0, 6));

    // The defect list's offset in the good bytes; each damage below edits its own copy of them.
    const std::size_t list = bytes.size() - 8;
    // Rewriting the second entry to 39, 1, 0 makes it equal to the first. Setting offset byte 24
    // to 0 moves the list into the header. Size 12 runs past the end, and size 6 splits an entry.
    const std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>> damage[] = {
        {"a defect on cylinder 86", [&](auto& b) { b[list] = 86; }},
        {"the same defect twice", [&](auto& b) { b[list + 4] = 39, b[list + 5] = 1, b[list + 6] = 0; }},
        {"a reserved defect byte", [&](auto& b) { b[list + 3] = 1; }},
        {"a list that starts elsewhere", [&](auto& b) { b[24] = 0; }},
        {"a list past the end", [&](auto& b) { b[28] = 12; }},
        {"a list of half a defect", [&](auto& b) { b[28] = 6; }},
    };
    for (const auto& [what, change] : damage) {
        std::vector<std::uint8_t> bad = bytes;
        change(bad);
        Medium out;
        EXPECT_EQ(DecodeTrackImage(bad, "d.dti", out).status, MediaFileStatus::kCorrupt) << what;
    }

    // A raw image cannot hold them.
    ScratchDir dir;
    // A .img name saves as a raw image, which cannot carry the defect list, so SaveMediumFile
    // refuses instead of dropping it. Once the defects are cleared, the same 1.44 meg medium saves
    // as raw.
    EXPECT_EQ(SaveMediumFile(medium, dir / "d.img").status, MediaFileStatus::kKindCannotHold);
    medium.ClearDefects();
    EXPECT_TRUE(SaveMediumFile(medium, dir / "d.img").ok());
}

TEST(TrackImage, IsKnownByItsSignatureWhateverItsName) {
    ScratchDir dir;
    const Medium medium = OddMedium();
    // Each name, whether upper-case, without an extension or with another extension, gets a file
    // that starts with the track image signature.
    for (const char* name : {"disk.bin", "disk", "DISK.DTI"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SaveMediumFile(medium, dir / name).ok());
        EXPECT_TRUE(HasTrackImageSignature(ReadBytes(dir / name)));
    }
    // Even a track image named like a raw one is read as what it is.
    std::filesystem::copy_file(dir / "disk", dir / "renamed.img");
    Medium loaded;
    ASSERT_TRUE(LoadMediumFile(dir / "renamed.img", Density::Double, loaded).ok());
    ExpectSameMedium(medium, loaded);
}

// Two tracks: (0,0) with two sectors of 4 bytes, (0,1) with one of 3. Offsets of the fields:
//   header 0..31: major at 8, minor at 10, header size at 12, flags at 16, coating at 20,
//                 reserved at 21, track count at 22, defects offset at 24 and size at 28
//   track (0,0) at 32: cylinder 32, head 33, density 34, flags 35, sector count 36, reserved 38
//   its sectors at 40 (ID, flags 44, reserved 45, length 46, data 48..51) and 52 (data 60..63)
//   track (0,1) at 64, its sector at 72 (data 80..82); 83 bytes in all.
std::vector<std::uint8_t> SmallImage() {
    Medium medium(Density::High);
    medium.At(0, 0).formatted = true;
    medium.At(0, 0).density = Density::High;
    medium.At(0, 0).sectors = {MakeSector({0, 0, 1, 2}, {1, 2, 3, 4}),
                               MakeSector({0, 0, 2, 2}, {5, 6, 7, 8})};
    medium.At(0, 1).formatted = true;
    medium.At(0, 1).density = Density::High;
    medium.At(0, 1).sectors = {MakeSector({0, 1, 1, 2}, {9, 10, 11})};
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(EncodeTrackImage(medium, "small.dti", bytes).ok());
    // 32 header bytes, 8 per track record, and 8 plus the data per sector: 32 + 8 + 2 × (8 + 4) +
    // 8 + (8 + 3) = 83.
    EXPECT_EQ(bytes.size(), 83u);
    return bytes;
}

// Writes v little-endian into b[at] and b[at + 1]; the caller must keep at + 1 inside b.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Two Put16 calls, low half first, so Put32(b, 12, 40) writes 40, 0, 0, 0.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, static_cast<std::uint16_t>(v));
    Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

TEST(TrackImage, DamagedAndHostileFilesAreRefusedWithTheirReason) {
    using Change = std::function<void(std::vector<std::uint8_t>&)>;
    struct Case {
        const char* what;
        Change change;
        MediaFileStatus status;
    };
    // Offsets follow SmallImage's map. 36 is track (0,0)'s sector count, 46 the data length of its
    // first sector, 78 the length of track (0,1)'s only sector, and 65 that track's head, so
    // writing 0 there duplicates (0,0). Cuts at 68, 76 and 82 fall inside the second track record,
    // its sector record and its last data byte. Without the signature, or with no bytes at all,
    // the file is taken as raw, and 83 or 0 bytes match no raw size.
    const Case cases[] = {
        {"the untouched file", [](auto&) {}, MediaFileStatus::kOk},
        {"bad signature: read as raw, by size", [](auto& b) { b[0] = 'X'; },
         MediaFileStatus::kUnknownRawSize},
        {"empty file", [](auto& b) { b.clear(); }, MediaFileStatus::kUnknownRawSize},
        {"signature only", [](auto& b) { b.resize(8); }, MediaFileStatus::kCorrupt},
        {"truncated header", [](auto& b) { b.resize(20); }, MediaFileStatus::kCorrupt},
        {"truncated track record", [](auto& b) { b.resize(68); }, MediaFileStatus::kCorrupt},
        {"truncated sector record", [](auto& b) { b.resize(76); }, MediaFileStatus::kCorrupt},
        {"truncated sector data", [](auto& b) { b.resize(82); }, MediaFileStatus::kCorrupt},
        {"bytes after the last track", [](auto& b) { b.push_back(0); }, MediaFileStatus::kCorrupt},
        {"more track records than there are", [](auto& b) { Put16(b, 22, 3); }, MediaFileStatus::kCorrupt},
        {"absurd track count", [](auto& b) { Put16(b, 22, 0xFFFF); }, MediaFileStatus::kCorrupt},
        {"absurd sector count", [](auto& b) { Put16(b, 36, 0xFFFF); }, MediaFileStatus::kCorrupt},
        {"256 sectors", [](auto& b) { Put16(b, 36, 256); }, MediaFileStatus::kCorrupt},
        {"sector count past the end", [](auto& b) { Put16(b, 36, 255); }, MediaFileStatus::kCorrupt},
        {"absurd data length", [](auto& b) { Put16(b, 46, 0xFFFF); }, MediaFileStatus::kCorrupt},
        {"data length over 16384", [](auto& b) { Put16(b, 46, 16385); }, MediaFileStatus::kCorrupt},
        {"data length past the end", [](auto& b) { Put16(b, 78, 1000); }, MediaFileStatus::kCorrupt},
        {"cylinder 86", [](auto& b) { b[32] = 86; }, MediaFileStatus::kCorrupt},
        {"cylinder 255", [](auto& b) { b[64] = 255; }, MediaFileStatus::kCorrupt},
        {"head 2", [](auto& b) { b[65] = 2; }, MediaFileStatus::kCorrupt},
        {"duplicate track", [](auto& b) { b[65] = 0; }, MediaFileStatus::kCorrupt},
        {"unknown track density", [](auto& b) { b[34] = 3; }, MediaFileStatus::kCorrupt},
        {"unknown coating", [](auto& b) { b[20] = 0xFF; }, MediaFileStatus::kCorrupt},
        {"newer major version", [](auto& b) { Put16(b, 8, 2); }, MediaFileStatus::kNewerVersion},
        {"far newer major version", [](auto& b) { Put16(b, 8, 0xFFFF); }, MediaFileStatus::kNewerVersion},
        {"version 0", [](auto& b) { Put16(b, 8, 0); }, MediaFileStatus::kCorrupt},
        {"header size below 32", [](auto& b) { Put32(b, 12, 31); }, MediaFileStatus::kCorrupt},
        {"absurd header size", [](auto& b) { Put32(b, 12, 0xFFFFFFFF); }, MediaFileStatus::kCorrupt},
        {"a 1.1 header of 40 bytes", [](auto& b) { Put32(b, 12, 40); }, MediaFileStatus::kCorrupt},
        {"unknown file flag", [](auto& b) { b[16] = 0x01; }, MediaFileStatus::kCorrupt},
        {"unknown high file flag", [](auto& b) { b[19] = 0x80; }, MediaFileStatus::kCorrupt},
        {"reserved header byte", [](auto& b) { b[21] = 1; }, MediaFileStatus::kCorrupt},
        {"a defect list without its flag", [](auto& b) { Put32(b, 24, 32); }, MediaFileStatus::kCorrupt},
        {"a defect flag without its list", [](auto& b) { b[16] = 0x01; }, MediaFileStatus::kCorrupt},
        {"a defect flag in a 1.0 file",
         [](auto& b) {
             // Minor version 0 with the defect flag set is corrupt: a 1.0 file has no defect list.
             Put16(b, 10, 0);
             b[16] = 0x01;
         },
         MediaFileStatus::kCorrupt},
        {"unknown track flag", [](auto& b) { b[35] = 0x01; }, MediaFileStatus::kCorrupt},
        {"reserved track field", [](auto& b) { b[39] = 1; }, MediaFileStatus::kCorrupt},
        {"unknown sector flag", [](auto& b) { b[44] = 0x04; }, MediaFileStatus::kCorrupt},
        {"reserved sector byte", [](auto& b) { b[45] = 1; }, MediaFileStatus::kCorrupt},
        {"a flag of a newer minor version",
         [](auto& b) {
             // With a minor version above 1, unknown bits are reported as a newer version rather
             // than as corruption. This holds here for the file flags and, in the next case, for a
             // sector's flags.
             Put16(b, 10, 2);
             b[16] = 0x02;
         },
         MediaFileStatus::kNewerVersion},
        {"a sector flag of a newer minor version",
         [](auto& b) {
             Put16(b, 10, 2);
             b[44] = 0x80;
         },
         MediaFileStatus::kNewerVersion},
        {"a newer minor version's longer header",
         [](auto& b) {
             // Minor 3 with a 40-byte header and eight extra bytes after offset 32. The reader
             // must skip the header's tail and find the tracks where the header size says. The
             // defect offset is 0, so the shift moves nothing else.
             Put16(b, 10, 3);
             Put32(b, 12, 40);
             b.insert(b.begin() + 32, {1, 2, 3, 4, 5, 6, 7, 8});
         },
         MediaFileStatus::kOk},
    };

    ScratchDir dir;
    const auto file = dir / "hostile.dti";
    const std::vector<std::uint8_t> good = SmallImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        c.change(bytes);
        WriteBytes(file, bytes);

        // What was in the drive's hands before stays as it was when loading fails.
        Medium medium(Density::Extra);
        medium.At(5, 0).formatted = true;
        const MediaFileResult result = LoadMediumFile(file, Density::Double, medium);
        EXPECT_EQ(result.status, c.status) << result.message;
        // On success the Medium is replaced whole: the coating comes from the file's header, and
        // (5, 0) is no longer formatted.
        if (result.ok()) {
            EXPECT_EQ(medium.highest(), Density::High);
            EXPECT_EQ(medium.At(0, 1).sectors.at(0).data, (std::vector<std::uint8_t>{9, 10, 11}));
            EXPECT_FALSE(medium.At(5, 0).formatted);
        } else {
            // Every failure message names the file's path.
            EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
            EXPECT_EQ(medium.highest(), Density::Extra);
            EXPECT_TRUE(medium.At(5, 0).formatted);
        }
    }
}

TEST(TrackImage, ANewerVersionSaysSo) {
    std::vector<std::uint8_t> bytes = SmallImage();
    // Major 2, minor 0: the message must say it is a newer version and give the number as
    // major.minor.
    Put16(bytes, 8, 2);
    Put16(bytes, 10, 0);
    Medium medium;
    const MediaFileResult result = DecodeTrackImage(bytes, "new.dti", medium);
    EXPECT_EQ(result.status, MediaFileStatus::kNewerVersion);
    EXPECT_NE(result.message.find("newer version"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("2.0"), std::string::npos) << result.message;
}

TEST(TrackImage, EveryTruncationIsCorrupt) {
    const std::vector<std::uint8_t> good = SmallImage();
    // DecodeTrackImage has no raw fallback, so every prefix from empty up to one byte short must
    // be corrupt. LoadMediumFile, by contrast, reports an empty file as kUnknownRawSize.
    for (std::size_t size = 0; size < good.size(); ++size) {
        Medium medium;
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + size);
        EXPECT_EQ(DecodeTrackImage(cut, "cut.dti", medium).status, MediaFileStatus::kCorrupt) << size;
    }
}

// Random damage never crashes the reader (the sanitizer build watches), and whatever it accepts
// it can write again as it read it.
TEST(TrackImage, RandomDamageNeverBreaksTheReader) {
    // A fixed seed makes every run apply the same edits, so a failure can be replayed.
    std::mt19937 random(1995);
    std::vector<std::uint8_t> odd;
    ASSERT_TRUE(EncodeTrackImage(OddMedium(), "odd.dti", odd).ok());
    const std::vector<std::uint8_t> bases[] = {SmallImage(), odd};
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        // Rounds 0, 10, 20 and so on damage the OddMedium image; all other rounds damage
        // SmallImage.
        const std::vector<std::uint8_t>& base = bases[round % 10 == 0 ? 1 : 0];
        std::vector<std::uint8_t> bytes = base;
        // Each round applies one to four edits: overwrite a byte, flip one bit, cut the file at
        // that point, or insert a byte. The loop stops once a cut empties the buffer, because
        // random() % bytes.size() needs a non-zero size.
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
                case 0:
                    bytes[at] = static_cast<std::uint8_t>(random());
                    break;
                case 1:
                    bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                    break;
                case 2:
                    bytes.resize(at);
                    break;
                default:
                    bytes.insert(bytes.begin() + at, static_cast<std::uint8_t>(random()));
                    break;
            }
        }
        Medium medium;
        const MediaFileResult result = DecodeTrackImage(bytes, "fuzz.dti", medium);
        if (!result.ok()) {
            // A refusal must be one of the two statuses a track image decode can give, and it must
            // come with a message.
            EXPECT_TRUE(result.status == MediaFileStatus::kCorrupt ||
                        result.status == MediaFileStatus::kNewerVersion)
                << static_cast<int>(result.status);
            EXPECT_FALSE(result.message.empty());
            continue;
        }
        ++accepted;
        std::vector<std::uint8_t> again;
        // An accepted file is encoded again and must decode to the same Medium, so the reader
        // never accepts a disk the writer cannot reproduce.
        ASSERT_TRUE(EncodeTrackImage(medium, "fuzz.dti", again).ok());
        Medium reread;
        ASSERT_TRUE(DecodeTrackImage(again, "fuzz.dti", reread).ok());
        ExpectSameMedium(medium, reread);
    }
    EXPECT_GT(accepted, 0) << "some damage (to data bytes) leaves a readable file";
}

TEST(TrackImage, AFileFarTooLargeIsRefusedWithoutReadingItAll) {
    ScratchDir dir;
    // A small file is grown sparsely to just past kTrackImageMaxBytes, then to 2^36 bytes. With a
    // signature it is refused as corrupt; without one it is an unknown raw size. Either way the
    // message gives the size.
    for (bool signature : {true, false}) {
        SCOPED_TRACE(signature ? "with the signature" : "without");
        const auto file = dir / "huge.dti";
        // 83 zero bytes carry no signature, so that file takes the raw path.
        WriteBytes(file, signature ? SmallImage() : std::vector<std::uint8_t>(83, 0));
        for (std::uintmax_t size : {std::uintmax_t{kTrackImageMaxBytes} + 1, std::uintmax_t{1} << 36}) {
            std::error_code error;
            std::filesystem::resize_file(file, size, error);  // sparse: costs no disk space
            if (error)
                GTEST_SKIP() << "this file system has no room for a sparse file of " << size << " bytes";
            Medium medium;
            const MediaFileResult result = LoadMediumFile(file, Density::High, medium);
            EXPECT_EQ(result.status,
                      signature ? MediaFileStatus::kCorrupt : MediaFileStatus::kUnknownRawSize);
            EXPECT_NE(result.message.find(std::to_string(size)), std::string::npos) << result.message;
        }
    }
}

TEST(TrackImage, ALargeDiskStaysWellUnderTheSizeCap) {
    // Two 16 k sectors on every track of the model: more than any drive can lay down.
    Medium medium(Density::Extra);
    for (int c = 0; c < Medium::kCylinders; ++c) {
        for (int h = 0; h < Medium::kHeads; ++h) {
            Track& track = medium.At(c, h);
            track.formatted = true;
            track.density = Density::Extra;
            for (int r = 1; r <= 2; ++r) {
                track.sectors.push_back(
                    MakeSector({static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(h),
                                static_cast<std::uint8_t>(r), 7},
                               std::vector<std::uint8_t>(16384, 0xE5)));
            }
        }
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeTrackImage(medium, "big.dti", bytes).ok());
    EXPECT_LT(bytes.size(), kTrackImageMaxBytes);
    Medium loaded;
    ASSERT_TRUE(DecodeTrackImage(bytes, "big.dti", loaded).ok());
    ExpectSameMedium(medium, loaded);
}

TEST(TrackImage, ADiskBeyondTheLimitsIsNotWritten) {
    Medium medium;
    medium.At(0, 0).formatted = true;
    // 256 default sectors on one track are refused with kCannotWrite, and so is a single sector
    // one byte over kTrackImageMaxData.
    medium.At(0, 0).sectors.resize(256);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(EncodeTrackImage(medium, "x.dti", bytes).status, MediaFileStatus::kCannotWrite);

    // resize(1) keeps only the first sector, so in the second check its oversized data is the only
    // fault.
    medium.At(0, 0).sectors.resize(1);
    medium.At(0, 0).sectors[0].data.resize(kTrackImageMaxData + 1);
    EXPECT_EQ(EncodeTrackImage(medium, "x.dti", bytes).status, MediaFileStatus::kCannotWrite);
}

}  // namespace
}  // namespace duvo::floppy
