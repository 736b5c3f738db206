/*
 * Checks DriverTrackFormatOf, which takes a track's layout (cylinder, head, sector IDs, gap,
 * density, size code, fill) and a drive kind. It returns the geometry and track record a driver
 * takes, or nothing when that driver cannot lay the track down. The first test feeds a plain
 * layout of each common disk and compares every geometry field. The second test breaks one rule
 * per case and expects no result, with two well-formed layouts as the control.
 */
#include "platform/floppy/driver_track_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace duvo::floppy {
namespace {

// Builds IDs numbered 1 up to sectors, in order, all with size code 2 and the given cylinder and
// head: the plain layout a driver reproduces.
std::vector<SectorId> PlainIds(std::uint8_t cylinder, std::uint8_t head, std::uint8_t sectors) {
    std::vector<SectorId> ids;
    for (std::uint8_t r = 1; r <= sectors; ++r) ids.push_back({cylinder, head, r, 2});
    return ids;
}

TEST(DriverTrackFormat, TheDriversGeometryAndTrackForEachDiskADriveTakes) {
    struct Case {
        const char* what;
        DriveKind kind;
        Density density;
        std::uint8_t sectors;
        std::uint8_t cylinder;
        std::uint8_t head;
        std::uint8_t gap;
        unsigned size, tracks, stretch, rate;
    };
    // Size is tracks times two heads times sectors: 80 x 2 x 18 = 2880, 80 x 2 x 15 = 2400 and 40
    // x 2 x 9 = 720. Only the 360 k disk in a 1.2 meg drive has a stretch of 1. Each rate matches
    // what DataRateOf gives for that drive and density.
    const Case cases[] = {
        {"1.44 meg", DriveKind::k1440, Density::High, 18, 79, 1, 0x6C, 2880, 80, 0, 0x00},
        {"720 k in a 1.44 meg drive", DriveKind::k1440, Density::Double, 9, 0, 0, 0x50, 1440, 80, 0, 0x02},
        {"1.2 meg", DriveKind::k1200, Density::High, 15, 40, 1, 0x54, 2400, 80, 0, 0x00},
        {"360 k in a 1.2 meg drive", DriveKind::k1200, Density::Double, 9, 39, 0, 0x50, 720, 40, 1, 0x01},
        {"360 k in a 360 k drive", DriveKind::k360, Density::Double, 9, 5, 1, 0x50, 720, 40, 0, 0x02},
        {"1.68 meg", DriveKind::k1440, Density::High, 21, 2, 0, 0x0C, 3360, 80, 0, 0x00},
        {"2.88 meg", DriveKind::k2880, Density::Extra, 36, 10, 1, 0x53, 5760, 80, 0, 0x43},
    };
    for (const Case& c : cases) {
        // Kept in a named vector for the whole iteration, because the layout only points at its
        // IDs.
        const std::vector<SectorId> ids = PlainIds(c.cylinder, c.head, c.sectors);
        const std::optional<DriverTrackFormat> format = DriverTrackFormatOf(
            {.cylinder = c.cylinder, .head = c.head, .ids = ids, .gap = c.gap, .density = c.density}, c.kind);
        ASSERT_TRUE(format.has_value()) << c.what;
        EXPECT_EQ(format->geometry.size, c.size) << c.what;
        EXPECT_EQ(format->geometry.sect, c.sectors) << c.what;
        EXPECT_EQ(format->geometry.head, 2u) << c.what;
        EXPECT_EQ(format->geometry.track, c.tracks) << c.what;
        EXPECT_EQ(format->geometry.stretch, c.stretch) << c.what;
        EXPECT_EQ(format->geometry.rate, c.rate) << c.what << ": 512-byte sectors, rate " << c.rate;
        EXPECT_EQ(format->geometry.fmt_gap, c.gap) << c.what;
        // Only the format gap comes from the layout; the other gap is only checked to be set.
        EXPECT_NE(format->geometry.gap, 0u) << c.what;
        EXPECT_EQ(format->track.track, c.cylinder) << c.what;
        EXPECT_EQ(format->track.head, c.head) << c.what;
    }
}

TEST(DriverTrackFormat, LayoutsTheDriverCannotLayDownHaveNone) {
    const std::vector<SectorId> plain = PlainIds(0, 0, 18);
    std::vector<SectorId> fromZero = plain;
    // Renumbers the 18 sectors as 0 to 17.
    for (SectorId& id : fromZero) --id.r;
    std::vector<SectorId> twice = plain;
    // The first two sectors both become sector 1.
    twice[1].r = 1;
    std::vector<SectorId> otherCylinder = plain;
    otherCylinder[4].c = 7;
    std::vector<SectorId> otherHead = plain;
    otherHead[4].h = 1;
    // Two sectors of size code 3, paired below with .sizeCode = 3, so only the 1024-byte size is
    // at fault.
    const std::vector<SectorId> bigger = {{0, 0, 1, 3}, {0, 0, 2, 3}};
    const std::vector<SectorId> none;
    // The layouts only point at their IDs: these live as long as the cases.
    const std::vector<SectorId> cylinder80 = PlainIds(80, 0, 18);
    const std::vector<SectorId> cylinder40 = PlainIds(40, 0, 9);
    const std::vector<SectorId> head2 = PlainIds(0, 2, 18);
    // Defaults plus the plain IDs. A 1.44 meg drive accepts this layout, and a 720 k drive refuses
    // it as high density.
    const TrackLayout fine{.ids = plain};
    struct Case {
        const char* what;
        TrackLayout layout;
        DriveKind kind;
    };
    // The last cylinder is one below the track count: 80 tracks end at 79, and a 40-track disk
    // ends at 39, as the first test accepts. A head above 1 is refused too.
    const Case cases[] = {
        {"numbered from 0", {.ids = fromZero}, DriveKind::k1440},
        {"a sector twice", {.ids = twice}, DriveKind::k1440},
        {"an ID of another cylinder", {.ids = otherCylinder}, DriveKind::k1440},
        {"an ID of another head", {.ids = otherHead}, DriveKind::k1440},
        {"1024-byte sectors", {.ids = bigger, .sizeCode = 3}, DriveKind::k1440},
        {"no sectors", {.ids = none}, DriveKind::k1440},
        {"no gap", {.ids = plain, .gap = 0}, DriveKind::k1440},
        {"high density in a 720 k drive", fine, DriveKind::k720},
        {"cylinder 80", {.cylinder = 80, .ids = cylinder80}, DriveKind::k1440},
        {"cylinder 40 of a 40-track disk",
         {.cylinder = 40, .ids = cylinder40, .gap = 0x50, .density = Density::Double},
         DriveKind::k1200},
        {"head 2", {.head = 2, .ids = head2}, DriveKind::k1440},
    };
    for (const Case& c : cases) EXPECT_FALSE(DriverTrackFormatOf(c.layout, c.kind).has_value()) << c.what;
    EXPECT_TRUE(DriverTrackFormatOf(fine, DriveKind::k1440).has_value());
    EXPECT_TRUE(DriverTrackFormatOf({.ids = plain, .fill = 0x00}, DriveKind::k1440).has_value())
        << "the driver fills with its own byte";
}

}  // namespace
}  // namespace duvo::floppy
