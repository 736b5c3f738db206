/*
 * Tests reading and writing the ImageDisk file kind. EncodeImageDisk writes a Medium, with a
 * header stamped by a given time. DecodeImageDisk reads bytes into a Medium, given the density of
 * the drive's coating, and HasImageDiskSignature recognises the result. A round trip must give
 * back the same medium. A save of what the kind cannot hold must fail and name the track image
 * instead. A damaged file must fail with its name and the reason, leaving the medium passed in
 * untouched. ImdFile builds files byte by byte, so each part of a track record can be set or cut
 * short.
 */
#include "platform/floppy/image_disk.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/floppy/media_fixtures.h"

namespace duvo::floppy {
namespace {

using testing_support::ExpectSameMedium;
using testing_support::FormattedMedium;
using testing_support::k144;
using testing_support::PatternData;

using Bytes = std::vector<std::uint8_t>;

// A fixed write time, so the header is the same in every run.
constexpr std::time_t kWritten = 1'800'000'000;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A file as other tools write it, put together piece by piece.
struct ImdFile {
    Bytes bytes;

    // The header text, followed by 0x1A, the byte that ends an ImageDisk header; track records are
    // added after it.
    explicit ImdFile(const std::string& header = "IMD 1.18: 13/12/2026 10:00:00\r\nfrom a test\r\n") {
        bytes.assign(header.begin(), header.end());
        bytes.push_back(0x1A);
    }
    ImdFile& Add(std::initializer_list<int> values) {
        for (int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    ImdFile& Add(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// The hint is the drive's coating, double density unless given.
Medium Decoded(const Bytes& bytes, Density coatingHint = Density::Double) {
    Medium medium;
    const MediaFileResult result = DecodeImageDisk(bytes, "t.imd", coatingHint, medium);
    EXPECT_TRUE(result.ok()) << result.message;
    return medium;
}

// Decodes with the medium's own highest density as the hint, so a coating above every track, as in
// the Extra 720 k case, comes back.
Medium RoundTrip(const Medium& medium) {
    Bytes bytes;
    const MediaFileResult encoded = EncodeImageDisk(medium, "t.imd", kWritten, bytes);
    EXPECT_TRUE(encoded.ok()) << encoded.message;
    EXPECT_TRUE(HasImageDiskSignature(bytes));
    return Decoded(bytes, medium.highest());
}

// Casts each field to a byte; a value above 255 would wrap.
Sector MakeSector(int c, int h, int r, int n, Bytes data) {
    Sector sector;
    sector.id = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(r),
                 static_cast<std::uint8_t>(n)};
    sector.data = std::move(data);
    return sector;
}

// A disk with everything an ImageDisk track can say: 1024-byte sectors numbered oddly, IDs that name
// other cylinders and heads, a missing data field, CRC errors, sectors of one byte throughout, a
// single-sided stretch, an unformatted hole and a double-density track among high-density ones.
Medium UnusualMedium() {
    Medium medium(Density::High);
    for (int c = 0; c < 4; ++c) {
        Track& track = medium.At(c, 0);
        track.formatted = true;
        track.density = c == 2 ? Density::Double : Density::High;
        // Sector numbers out of order and outside 1 to 18, each 1024 bytes at size code 3;
        // cylinder 2 alone is double density.
        for (int r : {0x41, 0x43, 0x42, 0xF7, 1})
            track.sectors.push_back(MakeSector(c, 0, r, 3, PatternData(c, 0, r, 1024)));
    }
    Track& odd = medium.At(1, 1);
    odd.formatted = true;
    odd.density = Density::High;
    odd.sectors.push_back(MakeSector(80, 0, 1, 1, PatternData(1, 1, 1, 256)));  // says cylinder 80, head 0
    // An ID naming head 7, filled with a single byte throughout.
    odd.sectors.push_back(MakeSector(1, 7, 2, 1, Bytes(256, 0xE5)));
    // A missing data field carries no bytes at all.
    odd.sectors.push_back(MakeSector(1, 1, 3, 1, {}));
    odd.sectors.back().missingData = true;
    odd.sectors.push_back(MakeSector(1, 1, 4, 1, PatternData(1, 1, 4, 256)));
    odd.sectors.back().crcError = true;
    // CRC errors on a patterned sector and on a one-byte sector, matching the whole and compressed
    // error records the reader accepts.
    odd.sectors.push_back(MakeSector(1, 1, 5, 1, Bytes(256, 0x00)));
    odd.sectors.back().crcError = true;
    // A one-byte sector among the patterned ones of the first track.
    medium.At(0, 0).sectors[1].data.assign(1024, 0xF6);
    return medium;
}

TEST(ImageDiskRoundTrip, WhatTheFileKindHoldsComesBackTheSame) {
    const struct {
        const char* what;
        Medium medium;
    } cases[] = {
        {"a blank disk", Medium(Density::High)},
        {"1.44 meg", FormattedMedium(k144, Density::High)},
        {"1.44 meg interleaved", FormattedMedium(k144, Density::High, true)},
        {"720 k in a 2.88 meg coating", FormattedMedium({80, 2, 9}, Density::Extra)},
        {"160 k single-sided", FormattedMedium({40, 1, 8}, Density::Double)},
        {"odd tracks", UnusualMedium()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameMedium(c.medium, RoundTrip(c.medium));
    }
}

TEST(ImageDiskRoundTrip, TheHeaderSaysWhoWroteItAndWhen) {
    Bytes bytes;
    ASSERT_TRUE(EncodeImageDisk(Medium(), "t.imd", kWritten, bytes).ok());
    const std::string text(bytes.begin(), bytes.end());
    // rfind from position 0 checks only the prefix.
    EXPECT_EQ(text.rfind("IMD 1.18: ", 0), 0u) << text;
    EXPECT_TRUE(Contains(text, "/20")) << text;  // the date, day first
    EXPECT_TRUE(Contains(text, "DUVODisk")) << text;
    // With no tracks, the header's end mark is the last byte.
    EXPECT_EQ(bytes.back(), kImageDiskHeaderEnd);  // a blank disk has no tracks
}

TEST(ImageDiskRoundTrip, SectorsOfOneByteAreCompressed) {
    Medium medium = FormattedMedium(k144, Density::High);
    for (int c = 0; c < 80; ++c) {
        for (int h = 0; h < 2; ++h) {
            for (Sector& sector : medium.At(c, h).sectors) sector.data.assign(512, 0xF6);
        }
    }
    Bytes bytes;
    ASSERT_TRUE(EncodeImageDisk(medium, "t.imd", kWritten, bytes).ok());
    // 160 tracks x 18 records of two bytes is 5760 bytes, plus track headers and maps, against
    // 1474560 bytes of raw sectors.
    EXPECT_LT(bytes.size(), 20000u);  // 160 tracks of 18 two-byte records, not 1.4 MB
    ExpectSameMedium(medium, Decoded(bytes, Density::High));
}

// The defect itself has no place in the file, but what a reader meets there does: the sectors on it
// keep their data and read back with a CRC error.
TEST(ImageDiskRoundTrip, ADefectIsKeptAsTheErrorsItLeaves) {
    Medium medium = FormattedMedium(k144, Density::High);
    ASSERT_TRUE(medium.AddDefect({5, 1, 0}));
    ASSERT_TRUE(medium.AddDefect({7, 0, 3}));
    const Medium loaded = RoundTrip(medium);
    EXPECT_TRUE(loaded.defects().empty());
    for (int c = 0; c < 80; ++c) {
        for (int h = 0; h < 2; ++h) {
            for (std::size_t s = 0; s < 18; ++s) {
                const Sector& sector = loaded.At(c, h).sectors[s];
                // Checked per sector against the original's Defective, so marking too many or too
                // few sectors fails.
                EXPECT_EQ(sector.crcError, medium.Defective(c, h, sector.id.r)) << c << "/" << h << "/" << s;
                EXPECT_EQ(sector.data, medium.At(c, h).sectors[s].data);
            }
        }
    }
}

TEST(ImageDiskSave, WhatTheKindCannotHoldIsRefusedAndNamesTheTrackImage) {
    const struct {
        const char* what;
        void (*change)(Medium&);
        const char* reason;
    } cases[] = {
        {"a 1 Mbps track", [](Medium& m) { m.At(3, 0).density = Density::Extra; }, "1 Mbps"},
        {"a 16384-byte sector",
         [](Medium& m) {
             for (Sector& s : m.At(0, 1).sectors) {
                 s.id.n = 7;
                 s.data.assign(16384, 1);
             }
         },
         "size code 7"},
        {"mixed sizes on a track", [](Medium& m) { m.At(2, 0).sectors[4].id.n = 3; }, "one size a track"},
        {"a data field of the wrong length", [](Medium& m) { m.At(2, 1).sectors[0].data.resize(500); },
         "holds 500 bytes"},
        {"256 sectors on a track", [](Medium& m) { m.At(4, 0).sectors.resize(256, m.At(4, 0).sectors[0]); },
         "256 sectors"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A 1.44 meg layout on an Extra coating, so only each case's change is at fault.
        Medium medium = FormattedMedium(k144, Density::Extra);
        c.change(medium);
        // Bytes already in the buffer must survive a refused encode.
        Bytes bytes = {1, 2, 3};
        const MediaFileResult result = EncodeImageDisk(medium, "/d/disk.imd", kWritten, bytes);
        EXPECT_EQ(result.status, MediaFileStatus::kKindCannotHold);
        EXPECT_TRUE(Contains(result.message, c.reason)) << result.message;
        // The track image is the same path with the .dti suffix, here /d/disk.dti.
        EXPECT_TRUE(Contains(result.message, "/d/disk.dti")) << result.message;
        EXPECT_EQ(bytes, (Bytes{1, 2, 3}));
    }
}

TEST(ImageDiskRead, EveryRecordTypeGivesItsDataAndFlags) {
    // One track of nine 128-byte sectors, one of each record type; then a track of none.
    ImdFile file("IMD LibDsk 1.5.9: 01/02/2026 03:04:05");
    // Mode 5, cylinder 0, head 0, nine sectors, size code 0 (128 bytes), then the numbering map 1
    // to 9.
    file.Add({5, 0, 0, 9, 0}).Add({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const Bytes whole = PatternData(0, 0, 0, 128);
    // Record type 0: no data follows.
    file.Add({0});
    // Odd types carry all 128 bytes, and even types carry one byte repeated over the sector. Types
    // 5 to 8 also set the CRC error.
    file.Add({1}).Add(whole).Add({2, 0x11});
    file.Add({3}).Add(whole).Add({4, 0x22});
    file.Add({5}).Add(whole).Add({6, 0x33});
    file.Add({7}).Add(whole).Add({8, 0x44});
    // A track record of zero sectors on head 1: it is read, yet the track stays unformatted.
    file.Add({5, 0, 1, 0, 2});

    const Medium medium = Decoded(file.bytes);
    const Track& track = medium.At(0, 0);
    ASSERT_TRUE(track.formatted);
    EXPECT_EQ(track.density, Density::Double);
    ASSERT_EQ(track.sectors.size(), 9u);
    const struct {
        bool missing;
        bool crc;
        Bytes data;
    } expected[] = {
        {true, false, {}},
        {false, false, whole},
        {false, false, Bytes(128, 0x11)},
        {false, false, whole},
        {false, false, Bytes(128, 0x22)},
        {false, true, whole},
        {false, true, Bytes(128, 0x33)},
        {false, true, whole},
        {false, true, Bytes(128, 0x44)},
    };
    for (std::size_t s = 0; s < 9; ++s) {
        SCOPED_TRACE("record type " + std::to_string(s));
        const Sector& sector = track.sectors[s];
        EXPECT_EQ(sector.id, (SectorId{0, 0, static_cast<std::uint8_t>(s + 1), 0}));
        EXPECT_EQ(sector.missingData, expected[s].missing);
        EXPECT_EQ(sector.crcError, expected[s].crc);
        EXPECT_EQ(sector.data, expected[s].data);
    }
    EXPECT_FALSE(medium.At(0, 1).formatted);  // nothing was found on it
    // Only cylinder 0 counts, since head 1 holds no sectors.
    EXPECT_EQ(medium.FormattedCylinders(), 1);
}

TEST(ImageDiskRead, TheModeGivesTheDensityAndTheMapsGiveTheIds) {
    // What each of the six modes decodes to, checked one mode at a time.
    const Density densities[kImageDiskModeCount] = {Density::High, Density::Double, Density::Double,
                                                    Density::High, Density::Double, Density::Double};
    for (int mode = 0; mode < kImageDiskModeCount; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        ImdFile file;
        // Cylinder 9, head 1, with both maps: the IDs say cylinder 30 and 31, head 0 and 1.
        file.Add({mode, 9, 0xC1, 2, 1}).Add({7, 8}).Add({30, 31}).Add({0, 1}).Add({2, 0xAA, 2, 0xBB});
        const Medium medium = Decoded(file.bytes, Density::Double);
        const Track& track = medium.At(9, 1);
        EXPECT_EQ(track.density, densities[mode]);
        // A double-density hint never lowers a track's own density.
        EXPECT_EQ(medium.highest(), densities[mode]);
        ASSERT_EQ(track.sectors.size(), 2u);
        EXPECT_EQ(track.sectors[0].id, (SectorId{30, 0, 7, 1}));
        EXPECT_EQ(track.sectors[1].id, (SectorId{31, 1, 8, 1}));
        EXPECT_EQ(track.sectors[1].data, Bytes(256, 0xBB));
    }
    // The coating is the drive's when the tracks ask for less.
    EXPECT_EQ(Decoded(ImdFile().bytes, Density::Extra).highest(), Density::Extra);
}

// A damaged file names itself and what is wrong, and the disk in hand stays as it was.
TEST(ImageDiskRead, ADamagedFileIsRefusedByNameAndChangesNothing) {
    const Bytes sector128(128, 0x5A);
    // A track record begun after a well-formed header.
    const auto track = [](std::initializer_list<int> start) { return ImdFile().Add(start); };
    const struct {
        const char* what;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"an empty file", {}, "does not begin with \"IMD \""},
        {"no space after IMD", Bytes{'I', 'M', 'D', '1', 0x1A}, "does not begin"},
        {"a header without its end", Bytes{'I', 'M', 'D', ' ', '1', '.', '1', '8'}, "no end mark"},
        {"a track's first bytes cut short", track({5, 0, 0}).bytes, "ends inside a track"},
        {"a track past the end", track({5, 0, 0, 9, 2}).Add({1, 2, 3}).bytes, "ends inside the sector maps"},
        {"a numbering map shorter than the count", track({5, 0, 0, 3, 0}).Add({1, 2}).bytes,
         "ends inside the sector maps"},
        {"a cylinder map cut short", track({5, 0, 0x80, 2, 0}).Add({1, 2, 0}).bytes, "sector maps"},
        {"a head map cut short", track({5, 0, 0x41, 2, 0}).Add({1, 2, 0}).bytes, "sector maps"},
        {"255 sectors and no data", track({5, 0, 0}).Add({255, 0}).Add(Bytes(255, 1)).bytes,
         "ends before the data of cylinder 0, head 0, sector 1"},
        {"a whole sector cut short", track({5, 0, 0, 1, 0}).Add({1, 1}).Add(Bytes(100, 0)).bytes,
         "ends inside the data"},
        {"a compressed record without its byte", track({5, 0, 0, 1, 0}).Add({1, 2}).bytes,
         "ends inside the data"},
        {"a deleted compressed record without its byte", track({5, 0, 0, 1, 0}).Add({1, 4}).bytes,
         "ends inside the data"},
        {"a record of type 9", track({5, 0, 0, 1, 0}).Add({1, 9}).Add(sector128).bytes, "data record type 9"},
        {"a record of type 255", track({5, 0, 0, 1, 0}).Add({1, 255}).bytes, "data record type 255"},
        {"size code 7", track({5, 0, 0, 1, 7}).Add({1, 2, 0}).bytes, "size code 7"},
        {"size code 254", track({5, 0, 0, 1, 254}).Add({1, 2, 0}).bytes, "size code 254"},
        {"a table of sizes", track({5, 0, 0, 1, 255}).Add({1, 0, 2, 2, 0}).bytes, "varying sizes"},
        {"mode 6", track({6, 0, 0, 1, 0}).Add({1, 2, 0}).bytes, "mode 6"},
        {"unknown head bits", track({5, 0, 0x21, 1, 0}).Add({1, 2, 0}).bytes, "head byte of 33"},
        {"cylinder 86", track({5, 86, 0, 1, 0}).Add({1, 2, 0}).bytes, "which no disk has"},
        {"the same track twice", track({5, 3, 1, 1, 0}).Add({1, 2, 0, 5, 3, 1, 0, 2}).bytes,
         "a second track"},
        {"more than any disk holds",
         [] {
             ImdFile file;
             for (int c = 0; c < 10; ++c) {
                 // Mode 3, cylinder c, 255 sectors of size code 6 (8192 bytes), each a two-byte
                 // compressed record: 10 x 255 x 8192 = 20889600 bytes of sectors from a small
                 // file.
                 file.Add({3, c, 0, 255, 6}).Add(Bytes(255, 1));
                 // Type 2 records, each a single zero byte.
                 for (int s = 0; s < 255; ++s) file.Add({2, 0});
             }
             return file.bytes;
         }(),
         "far more than any floppy disk holds"},
    };
    // Each case breaks one rule of the format. For example, head byte 0x21 is reported by its
    // decimal value, 33, and size code 255 asks for a table of sizes, which is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A disk already in hand; a refused decode must leave it as it was.
        Medium medium = FormattedMedium({40, 2, 9}, Density::Double);
        const MediaFileResult result = DecodeImageDisk(c.bytes, "/x/bad.imd", Density::High, medium);
        EXPECT_EQ(result.status, MediaFileStatus::kCorrupt);
        EXPECT_TRUE(Contains(result.message, "/x/bad.imd")) << result.message;
        EXPECT_TRUE(Contains(result.message, c.says)) << result.message;
        // Compared against a fresh copy of the same disk.
        ExpectSameMedium(FormattedMedium({40, 2, 9}, Density::Double), medium);
    }
}

}  // namespace
}  // namespace duvo::floppy
