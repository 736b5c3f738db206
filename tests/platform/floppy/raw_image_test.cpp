/*
 * Tests the raw image kind: the table that maps file sizes to geometry and track density, loading
 * a sector dump into a Medium, and when SaveMediumFile can write a medium as a raw image. A raw
 * file holds 512-byte sectors in cylinder, head, sector order, so its size alone picks the
 * geometry. Saving refuses any disk whose layout does not fit that dump exactly, and leaves the
 * existing file as it was. Each refused disk is shown to round-trip through a track image instead.
 */
#include "platform/floppy/raw_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/floppy/media_file.h"
#include "platform/floppy/media_fixtures.h"

namespace duvo::floppy {
namespace {

using testing_support::ExpectSameMedium;
using testing_support::FormattedMedium;
using testing_support::k144;
using testing_support::PatternByte;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// One row of the size table: the byte count, the geometry it must map to, the expected track
// density and a label for traces.
struct SizeCase {
    std::uintmax_t bytes;
    RawGeometry geometry;
    Density density;
    const char* what;
};

// Every disk type at its own cylinder count and at 80 cylinders, and the usual standard sizes.
constexpr SizeCase kSizeCases[] = {
    {163840, {40, 1, 8}, Density::Double, "160 k single-sided"},
    {184320, {40, 1, 9}, Density::Double, "180 k single-sided"},
    {327680, {40, 2, 8}, Density::Double, "320 k"},
    {368640, {40, 2, 9}, Density::Double, "360 k (DOS)"},
    {430080, {42, 2, 10}, Density::Double, "420 k (DUVO)"},
    {737280, {80, 2, 9}, Density::Double, "720 k (DOS), 360 k at 80 cylinders"},
    {819200, {80, 2, 10}, Density::Double, "800 k (DUVO), 420 k at 80 cylinders"},
    {1228800, {80, 2, 15}, Density::High, "1.2 meg (DOS)"},
    {1392640, {80, 2, 17}, Density::High, "1.4 meg (DUVO) at 80 cylinders"},
    {1427456, {82, 2, 17}, Density::High, "1.4 meg (DUVO)"},
    {1474560, {80, 2, 18}, Density::High, "1.44 meg (DOS and MAC)"},
    {1638400, {80, 2, 20}, Density::High, "1.6 meg (DUVO) at 80 cylinders"},
    {1679360, {82, 2, 20}, Density::High, "1.6 meg (DUVO)"},
    {1720320, {80, 2, 21}, Density::High, "1.68 meg DMF, 1.7 meg (DMF) at 80 cylinders"},
    {1763328, {82, 2, 21}, Density::High, "1.7 meg (DMF), the 1.72 meg DMF size"},
    {2949120, {80, 2, 36}, Density::Extra, "2.88 meg (DOS)"},
    {3194880, {80, 2, 39}, Density::Extra, "3.2 meg (DUVO) at 80 cylinders"},
    {3274752, {82, 2, 39}, Density::Extra, "3.2 meg (DUVO)"},
};

TEST(RawGeometryTable, EveryKnownSizeGivesItsGeometryAndDensity) {
    for (const SizeCase& row : kSizeCases) {
        SCOPED_TRACE(row.what);
        const RawGeometry* geometry = RawGeometryForSize(row.bytes);
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(*geometry, row.geometry);
        // bytes() is cylinders × heads × sectors × 512, for example 82 × 2 × 17 × 512 = 1427456.
        EXPECT_EQ(geometry->bytes(), row.bytes);
        // In this table, density follows sectors per track: 8 to 10 give Double, 15 to 21 give
        // High and 36 to 39 give Extra.
        EXPECT_EQ(RawTrackDensity(*geometry), row.density);
    }
    // And the table holds nothing else.
    EXPECT_EQ(KnownRawGeometries().size(), std::size(kSizeCases));
}

TEST(RawGeometryTable, OtherSizesAreUnknown) {
    // Near misses of valid sizes: one byte off, one sector extra, 81 cylinders (1492992 bytes),
    // and twice the 1.2 meg and 3.2 meg sizes.
    for (std::uintmax_t bytes : {0ull, 1ull, 512ull, 1474559ull, 1474561ull, 1474560ull + 512, 2ull * 1228800,
                                 81ull * 2 * 18 * 512, 3274752ull * 2}) {
        EXPECT_EQ(RawGeometryForSize(bytes), nullptr) << bytes;
    }
}

TEST(RawImage, AFileOfAnUnknownSizeIsRefusedByName) {
    ScratchDir dir;
    const auto file = dir / "ODD.IMG";
    // 1000 bytes fits no geometry; the message must give both the path and the size.
    WriteBytes(file, std::vector<std::uint8_t>(1000, 0xF6));
    Medium medium;
    const MediaFileResult result = LoadMediumFile(file, Density::High, medium);
    EXPECT_EQ(result.status, MediaFileStatus::kUnknownRawSize);
    EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("1000 bytes"), std::string::npos) << result.message;
}

TEST(RawImage, LoadingLaysSectorsOutAscendingWithTheirAddresses) {
    ScratchDir dir;
    const auto file = dir / "disk.ima";
    std::vector<std::uint8_t> bytes(184320);
    // Every byte holds the index of its 512-byte sector within the file, so a loaded sector's
    // first byte shows where in the file it came from. 184320 bytes selects the single-sided 40 ×
    // 1 × 9 geometry.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i / 512);
    WriteBytes(file, bytes);

    Medium medium;
    ASSERT_TRUE(LoadMediumFile(file, Density::Double, medium).ok());
    EXPECT_EQ(medium.FormattedCylinders(), 40);
    for (int c = 0; c < Medium::kCylinders; ++c) {
        EXPECT_FALSE(medium.At(c, 1).formatted) << "a single-sided image leaves head 1 unformatted";
        EXPECT_EQ(medium.At(c, 0).formatted, c < 40);
    }
    const Track& track = medium.At(3, 0);
    ASSERT_EQ(track.sectors.size(), 9u);
    EXPECT_EQ(track.density, Density::Double);
    for (int r = 1; r <= 9; ++r) {
        const Sector& sector = track.sectors[r - 1];
        EXPECT_EQ(sector.id, (SectorId{3, 0, static_cast<std::uint8_t>(r), 2}));
        EXPECT_FALSE(sector.crcError);
        EXPECT_FALSE(sector.missingData);
        ASSERT_EQ(sector.data.size(), 512u);
        // On a one-headed 9-sector disk, cylinder 3 starts at file sector 3 × 9 = 27. Sector r
        // therefore holds 27 + r − 1; sector 9 holds 35.
        EXPECT_EQ(sector.data[0], static_cast<std::uint8_t>(3 * 9 + r - 1));
    }
}

TEST(RawImage, TheCoatingIsTheHigherOfTheTracksAndTheDrive) {
    struct Case {
        RawGeometry geometry;
        Density hint;
        Density coating;
    };
    // The coating is the higher of the hint and the geometry's track density. For example, 36
    // sectors give Extra tracks, so a High hint still yields Extra.
    const Case cases[] = {
        {{80, 2, 9}, Density::Double, Density::Double},  // 720 k in a 720 k drive
        {{80, 2, 9}, Density::High, Density::High},      // 720 k image in a 1.44 meg drive
        {{80, 2, 18}, Density::Double, Density::High},   // tracks recorded at high density need the coating
        {{80, 2, 36}, Density::High, Density::Extra},   {{80, 2, 18}, Density::Extra, Density::Extra},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        const auto file = dir / "disk.img";
        // The medium is saved with a Double coating, and a raw file has nowhere to keep it, so the
        // loaded coating can only come from the hint and the tracks.
        ASSERT_TRUE(SaveMediumFile(FormattedMedium(c.geometry, Density::Double), file).ok());
        Medium medium;
        ASSERT_TRUE(LoadMediumFile(file, c.hint, medium).ok());
        EXPECT_EQ(medium.highest(), c.coating) << c.geometry.sectors << " sectors";
        EXPECT_EQ(medium.At(0, 0).density, RawTrackDensity(c.geometry));
    }
}

TEST(RawImage, EveryGeometryRoundTrips) {
    ScratchDir dir;
    for (const RawGeometry& geometry : KnownRawGeometries()) {
        SCOPED_TRACE(std::to_string(geometry.bytes()) + " bytes");
        const Medium medium = FormattedMedium(geometry, RawTrackDensity(geometry));
        const auto file = dir / "disk.img";
        ASSERT_TRUE(SaveMediumFile(medium, file).ok());
        EXPECT_EQ(std::filesystem::file_size(file), geometry.bytes());

        Medium loaded;
        // Each medium's coating equals its own track density, so the Double hint never raises it
        // and the reload matches exactly.
        ASSERT_TRUE(LoadMediumFile(file, Density::Double, loaded).ok());
        ExpectSameMedium(medium, loaded);
    }
}

TEST(RawImage, InterleavedTracksAreWrittenInLogicalOrder) {
    ScratchDir dir;
    const RawGeometry dmf{82, 2, 21};
    const Medium interleaved = FormattedMedium(dmf, Density::High, /*interleave=*/true);
    // With 21 sectors, position 1 holds (21 + 1) / 2 + 1 = 12, so the track is not in ascending
    // order.
    ASSERT_EQ(interleaved.At(0, 0).sectors[1].id.r, 12) << "the test disk really is interleaved";

    const auto file = dir / "dmf.img";
    const MediaFileResult saved = SaveMediumFile(interleaved, file);
    ASSERT_TRUE(saved.ok()) << saved.message;

    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), dmf.bytes());
    // Cylinder 5, head 1, sector 12, byte 7: logical sector (5 * 2 + 1) * 21 + 11.
    EXPECT_EQ(bytes[((5 * 2 + 1) * 21 + 11) * 512 + 7], PatternByte(5, 1, 12, 7));

    Medium loaded;
    ASSERT_TRUE(LoadMediumFile(file, Density::High, loaded).ok());
    // The reload equals the non-interleaved disk: loading lays sectors out ascending, so the
    // interleave is not kept.
    ExpectSameMedium(FormattedMedium(dmf, Density::High), loaded);
}

TEST(RawImage, TheCoatingIsNoPartOfTheLayout) {
    ScratchDir dir;
    const auto file = dir / "disk.img";
    // High tracks under an Extra coating still save, since only the track layout is checked.
    EXPECT_TRUE(SaveMediumFile(FormattedMedium(k144, Density::Extra), file).ok());
}

TEST(RawImage, LayoutsARawImageCannotHoldAreRefusedAndTheFileIsKept) {
    struct Case {
        const char* what;
        std::function<void(Medium&)> change;
    };
    // Each change breaks one rule of a plain dump and leaves the rest of the 1.44 meg layout
    // intact. sectors[3] is normally sector 4, so setting it to 3 repeats a number.
    const Case cases[] = {
        {"an odd sector number", [](Medium& m) { m.At(4, 1).sectors[3].id.r = 0xF7; }},
        {"sector 0", [](Medium& m) { m.At(4, 1).sectors[0].id.r = 0; }},
        {"an ID with another cylinder", [](Medium& m) { m.At(4, 1).sectors[3].id.c = 40; }},
        {"an ID with another head", [](Medium& m) { m.At(4, 1).sectors[3].id.h = 0; }},
        {"a sector number twice", [](Medium& m) { m.At(4, 1).sectors[3].id.r = 3; }},
        {"a CRC error", [](Medium& m) { m.At(4, 1).sectors[3].crcError = true; }},
        {"a missing data field", [](Medium& m) { m.At(4, 1).sectors[3].missingData = true; }},
        {"an unformatted track inside the geometry", [](Medium& m) { m.At(40, 1) = Track{}; }},
        {"an unformatted first track", [](Medium& m) { m.At(0, 0) = Track{}; }},
        {"a missing last cylinder", [](Medium& m) { m.At(79, 0) = m.At(79, 1) = Track{}; }},
        {"a track beyond the geometry",
         [](Medium& m) {
             // Track 79 is copied to cylinder 80 with its IDs fixed, so the only fault is the
             // extra cylinder.
             m.At(80, 0) = m.At(79, 0);
             for (Sector& s : m.At(80, 0).sectors) s.id.c = 80;
         }},
        {"mixed sizes",
         [](Medium& m) {
             // The size code and the data length agree at 1024 bytes, so the only fault is the
             // mixed sector sizes.
             m.At(4, 1).sectors[3].id.n = 3;
             m.At(4, 1).sectors[3].data.resize(1024);
         }},
        {"a short data field", [](Medium& m) { m.At(4, 1).sectors[3].data.resize(511); }},
        {"a track with one sector more",
         [](Medium& m) {
             Sector extra = m.At(4, 1).sectors[0];
             // Numbered 19, right after the last sector 18, so only the sector count is wrong.
             extra.id.r = 19;
             m.At(4, 1).sectors.push_back(extra);
         }},
        {"a track with one sector less", [](Medium& m) { m.At(4, 1).sectors.pop_back(); }},
        {"a track of the wrong density", [](Medium& m) { m.At(4, 1).density = Density::Double; }},
        {"every track of the wrong density",
         [](Medium& m) {
             // Every track agrees on Extra, yet 18 sectors per track maps to High in the size
             // table, so the whole disk is refused.
             for (int c = 0; c < 80; ++c) m.At(c, 0).density = m.At(c, 1).density = Density::Extra;
         }},
        {"a blank disk", [](Medium& m) { m = Medium(Density::High); }},
    };

    ScratchDir dir;
    const auto file = dir / "A.img";
    ASSERT_TRUE(SaveMediumFile(FormattedMedium(k144, Density::High), file).ok());
    const std::vector<std::uint8_t> before = ReadBytes(file);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Medium medium = FormattedMedium(k144, Density::High);
        c.change(medium);
        const MediaFileResult result = SaveMediumFile(medium, file);
        EXPECT_EQ(result.status, MediaFileStatus::kKindCannotHold);
        // The message names the track image path beside the file as the place the disk could go.
        EXPECT_NE(result.message.find((dir / "A.dti").string()), std::string::npos) << result.message;
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"A.img"});

        // The same disk goes into a track image whole.
        const auto trackImage = TrackImagePathFor(file);
        ASSERT_TRUE(SaveMediumFile(medium, trackImage).ok());
        Medium loaded;
        ASSERT_TRUE(LoadMediumFile(trackImage, Density::Double, loaded).ok());
        ExpectSameMedium(medium, loaded);
        // The track image is removed so the next case's folder listing again holds only A.img.
        std::filesystem::remove(trackImage);
    }
}

TEST(RawImage, ASingleSidedDiskStaysSingleSided) {
    ScratchDir dir;
    const RawGeometry single{40, 1, 9};
    const Medium medium = FormattedMedium(single, Density::Double);
    const auto file = dir / "ss.img";
    ASSERT_TRUE(SaveMediumFile(medium, file).ok());
    // 40 × 1 × 9 × 512 = 184320 bytes, with no second head padded in.
    EXPECT_EQ(std::filesystem::file_size(file), 184320u);

    // 80 cylinders on one side is no raw size.
    const MediaFileResult result =
        SaveMediumFile(FormattedMedium({80, 1, 9}, Density::Double), dir / "x.img");
    EXPECT_EQ(result.status, MediaFileStatus::kKindCannotHold);
    EXPECT_NE(result.message.find("one side"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace duvo::floppy
