#pragma once

// Media and scratch folders for the floppy tests, made by code at test time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/floppy/medium.h"
#include "platform/floppy/raw_image.h"
#include "support/temp_folder.h"

namespace duvo::floppy::testing_support {

// A folder of its own for one test, removed with everything in it when the test ends.
using ScratchDir = duvo::test::TempFolder;

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes a test puts in a sector, different for every sector of a disk.
inline std::uint8_t PatternByte(int cylinder, int head, int record, std::size_t index) {
    return static_cast<std::uint8_t>(cylinder * 7 + head * 101 + record * 31 + index * 3);
}

inline std::vector<std::uint8_t> PatternData(int cylinder, int head, int record, std::size_t length) {
    std::vector<std::uint8_t> data(length);
    for (std::size_t i = 0; i < length; ++i) data[i] = PatternByte(cylinder, head, record, i);
    return data;
}

// The order of sector numbers around a track laid down with 2:1 interleave: 1, 6, 2, 7... for 10.
inline std::vector<int> InterleavedOrder(int sectors) {
    std::vector<int> order;
    for (int p = 0; p < sectors; ++p) {
        order.push_back(p % 2 == 0 ? p / 2 + 1 : (sectors + 1) / 2 + (p + 1) / 2);
    }
    return order;
}

// A disk formatted the way a raw image of this geometry holds it, every sector filled with its
// pattern; with `interleave`, the sectors lie around each track in 2:1 order.
inline Medium FormattedMedium(const RawGeometry& geometry, Density coating, bool interleave = false) {
    Medium medium(coating);
    const Density density = RawTrackDensity(geometry);
    for (int c = 0; c < geometry.cylinders; ++c) {
        for (int h = 0; h < geometry.heads; ++h) {
            Track& track = medium.At(c, h);
            track.formatted = true;
            track.density = density;
            std::vector<int> order = InterleavedOrder(geometry.sectors);
            if (!interleave) {
                for (int i = 0; i < geometry.sectors; ++i) order[i] = i + 1;
            }
            for (int r : order) {
                Sector sector;
                sector.id = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(h),
                             static_cast<std::uint8_t>(r), 2};
                sector.data = PatternData(c, h, r, 512);
                track.sectors.push_back(std::move(sector));
            }
        }
    }
    return medium;
}

inline constexpr RawGeometry k144{80, 2, 18};

// Every field of every track, as a reader of the disk could tell them apart. An unformatted track
// has no density to compare.
inline void ExpectSameMedium(const Medium& expected, const Medium& actual) {
    EXPECT_EQ(expected.highest(), actual.highest()) << "coating";
    for (int c = 0; c < Medium::kCylinders; ++c) {
        for (int h = 0; h < Medium::kHeads; ++h) {
            SCOPED_TRACE("cylinder " + std::to_string(c) + ", head " + std::to_string(h));
            const Track& want = expected.At(c, h);
            const Track& got = actual.At(c, h);
            ASSERT_EQ(want.formatted, got.formatted);
            if (!want.formatted) {
                EXPECT_TRUE(got.sectors.empty());
                continue;
            }
            EXPECT_EQ(want.density, got.density);
            ASSERT_EQ(want.sectors.size(), got.sectors.size());
            for (std::size_t s = 0; s < want.sectors.size(); ++s) {
                SCOPED_TRACE("sector position " + std::to_string(s));
                EXPECT_EQ(want.sectors[s].id, got.sectors[s].id);
                EXPECT_EQ(want.sectors[s].crcError, got.sectors[s].crcError);
                EXPECT_EQ(want.sectors[s].missingData, got.sectors[s].missingData);
                EXPECT_EQ(want.sectors[s].data, got.sectors[s].data);
            }
        }
    }
}

}  // namespace duvo::floppy::testing_support
