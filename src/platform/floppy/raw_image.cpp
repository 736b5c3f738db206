#include "platform/floppy/raw_image.h"

#include <algorithm>
#include <array>
#include <string>

namespace duvo::floppy {

namespace {

// Ascending by size. Two heads unless said otherwise. Each size may appear once; where two
// geometries share a size, the row keeps the one such a file really is.
constexpr RawGeometry kRawGeometries[] = {
    {40, 1, 8},   // 160 k: 5.25-inch single-sided, 8 sectors
    {40, 1, 9},   // 180 k: 5.25-inch single-sided, 9 sectors
    {40, 2, 8},   // 320 k: 5.25-inch, 8 sectors. 80 cylinders on one side is the same size: rare, and
                  // not a layout the program formats
    {40, 2, 9},   // 360 k (DOS). The same size as 80 cylinders of 9 sectors on one side (single-sided
                  // 3.5-inch), which is rare and not a layout the program formats
    {42, 2, 10},  // 420 k (DUVO) at its 42 cylinders
    {80, 2, 9},   // 720 k (DOS); also 360 k (DOS) formatted to 80 cylinders
    {80, 2, 10},  // 800 k (DUVO); also 420 k (DUVO) formatted to 80 cylinders
    {80, 2, 15},  // 1.2 meg (DOS)
    {80, 2, 17},  // 1.4 meg (DUVO) formatted to 80 cylinders
    {82, 2, 17},  // 1.4 meg (DUVO) at its 82 cylinders
    {80, 2, 18},  // 1.44 meg (DOS) and 1.44 meg (MAC)
    {80, 2, 20},  // 1.6 meg (DUVO) formatted to 80 cylinders
    {82, 2, 20},  // 1.6 meg (DUVO) at its 82 cylinders
    {80, 2, 21},  // 1.68 meg DMF; also 1.7 meg (DMF) formatted to 80 cylinders
    {82, 2, 21},  // 1.72 meg DMF: 1.7 meg (DMF) at its 82 cylinders
    {80, 2, 36},  // 2.88 meg (DOS)
    {80, 2, 39},  // 3.2 meg (DUVO) formatted to 80 cylinders
    {82, 2, 39},  // 3.2 meg (DUVO) at its 82 cylinders
};

constexpr bool SizesAreAscendingAndDistinct() {
    for (std::size_t i = 1; i < std::size(kRawGeometries); ++i) {
        if (kRawGeometries[i - 1].bytes() >= kRawGeometries[i].bytes()) return false;
    }
    return true;
}
static_assert(SizesAreAscendingAndDistinct(), "one geometry per size, or loading could not tell them apart");

constexpr bool FitsTheMedium() {
    for (const RawGeometry& g : kRawGeometries) {
        if (g.cylinders > Medium::kCylinders || g.heads > Medium::kHeads || g.sectors > 255) return false;
    }
    return true;
}
static_assert(FitsTheMedium());

const char* DensityName(Density density) {
    switch (density) {
        case Density::Double:
            return "double density";
        case Density::High:
            return "high density";
        case Density::Extra:
            return "extra-high density";
    }
    return "an unknown density";
}

std::string Where(int cylinder, int head) {
    return "cylinder " + std::to_string(cylinder) + ", head " + std::to_string(head);
}

// Why loading a raw image of this medium would not give back the same tracks; empty when it would,
// and then `geometry` is the one to write.
std::string WhyRawCannotHold(const Medium& medium, const RawGeometry*& geometry) {
    geometry = nullptr;
    if (!medium.defects().empty()) return "the disk has physical defects";
    const int cylinders = medium.FormattedCylinders();
    if (cylinders == 0) return "the disk is not formatted";

    int heads = 1;
    for (int c = 0; c < cylinders; ++c) {
        if (medium.At(c, 1).formatted) heads = 2;
    }
    const Track& first = medium.At(0, 0);
    if (!first.formatted) return Where(0, 0) + " is not formatted";
    const std::size_t sectors = first.sectors.size();
    if (sectors == 0 || sectors > 255) {
        return Where(0, 0) + " has " + std::to_string(sectors) + " sectors";
    }
    const RawGeometry shape{cylinders, heads, static_cast<int>(sectors)};
    const Density density = RawTrackDensity(shape);

    for (int c = 0; c < cylinders; ++c) {
        for (int h = 0; h < heads; ++h) {
            const Track& track = medium.At(c, h);
            // Named only for a message: most tracks and sectors never need one.
            const auto where = [&] { return Where(c, h); };
            if (!track.formatted) return where() + " is not formatted";
            if (track.sectors.size() != sectors) {
                return where() + " has " + std::to_string(track.sectors.size()) + " sectors where " +
                       Where(0, 0) + " has " + std::to_string(sectors);
            }
            if (track.density != density) {
                return where() + " is recorded at " + DensityName(track.density) + ", but a raw image of " +
                       std::to_string(sectors) + " sectors per track is read as " + DensityName(density);
            }
            std::array<bool, 256> seen{};
            for (const Sector& sector : track.sectors) {
                const SectorId& id = sector.id;
                const auto which = [&] { return where() + ", sector " + std::to_string(id.r); };
                if (id.c != c || id.h != h) {
                    return which() + " carries the address of cylinder " + std::to_string(id.c) + ", head " +
                           std::to_string(id.h);
                }
                if (id.r < 1 || id.r > sectors) {
                    return where() + " has a sector numbered " + std::to_string(id.r) + " (not 1 to " +
                           std::to_string(sectors) + ")";
                }
                if (seen[id.r]) return where() + " has sector " + std::to_string(id.r) + " twice";
                seen[id.r] = true;
                if (id.n != kRawSizeCode) {
                    return which() + " has size code " + std::to_string(id.n) + ", not 2 (512 bytes)";
                }
                if (sector.missingData) return which() + " has no data field";
                if (sector.crcError) return which() + " has a CRC error";
                if (sector.data.size() != kRawSectorBytes) {
                    return which() + " holds " + std::to_string(sector.data.size()) + " bytes, not 512";
                }
            }
        }
    }

    geometry = RawGeometryForSize(shape.bytes());
    if (geometry == nullptr || !(*geometry == shape)) {
        geometry = nullptr;
        return std::to_string(cylinders) + " cylinders of " + std::to_string(sectors) + " sectors on " +
               (heads == 1 ? "one side" : "two sides") + " is no size of raw image";
    }
    return {};
}

}  // namespace

std::span<const RawGeometry> KnownRawGeometries() {
    return kRawGeometries;
}

const RawGeometry* RawGeometryForSize(std::uintmax_t bytes) {
    for (const RawGeometry& geometry : kRawGeometries) {
        if (geometry.bytes() == bytes) return &geometry;
    }
    return nullptr;
}

MediaFileResult UnknownRawSize(const std::filesystem::path& path, std::uintmax_t bytes) {
    return {MediaFileStatus::kUnknownRawSize,
            "Cannot use " + path.string() + " as a disk: it is " + std::to_string(bytes) +
                " bytes long, which is the size of no raw disk image this program knows (a 1.44 meg disk, "
                "for example, is 1474560 bytes)."};
}

MediaFileResult DecodeRawImage(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                               Density coatingHint, Medium& out) {
    const RawGeometry* geometry = RawGeometryForSize(bytes.size());
    if (geometry == nullptr) return UnknownRawSize(path, bytes.size());

    const Density density = RawTrackDensity(*geometry);
    Medium medium(std::max(density, coatingHint));
    std::size_t offset = 0;
    for (int c = 0; c < geometry->cylinders; ++c) {
        for (int h = 0; h < geometry->heads; ++h) {
            Track& track = medium.At(c, h);
            track.formatted = true;
            track.density = density;
            track.sectors.resize(geometry->sectors);
            for (int r = 1; r <= geometry->sectors; ++r) {
                Sector& sector = track.sectors[r - 1];
                sector.id = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(h),
                             static_cast<std::uint8_t>(r), kRawSizeCode};
                sector.data.assign(bytes.begin() + offset, bytes.begin() + offset + kRawSectorBytes);
                offset += kRawSectorBytes;
            }
        }
    }
    out = std::move(medium);
    return {};
}

MediaFileResult EncodeRawImage(const Medium& medium, const std::filesystem::path& path,
                               std::vector<std::uint8_t>& out) {
    const RawGeometry* geometry = nullptr;
    const std::string why = WhyRawCannotHold(medium, geometry);
    if (!why.empty()) return KindCannotHold("raw image", path, why);

    out.assign(geometry->bytes(), 0);
    std::size_t offset = 0;
    for (int c = 0; c < geometry->cylinders; ++c) {
        for (int h = 0; h < geometry->heads; ++h) {
            // Sectors go in logical order whatever their order around the track: a raw image has no
            // room for interleave, and loading lays them out ascending.
            for (const Sector& sector : medium.At(c, h).sectors) {
                std::copy(sector.data.begin(), sector.data.end(),
                          out.begin() + offset + (sector.id.r - 1) * kRawSectorBytes);
            }
            offset += static_cast<std::size_t>(geometry->sectors) * kRawSectorBytes;
        }
    }
    return {};
}

}  // namespace duvo::floppy
