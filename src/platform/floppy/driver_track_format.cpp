#include "platform/floppy/driver_track_format.h"

#include "platform/floppy/fdc_command.h"
#include "platform/floppy/plain_track.h"

namespace duvo::floppy {

namespace {

constexpr std::uint8_t kSizeCode512 = 2;
constexpr unsigned kHeads = 2;
constexpr unsigned kSpecify = 0xDF;  // step rate and head unload time, as the driver's own formats have
constexpr unsigned kDoubleStep = 1;  // a 40-track disk in an 80-track drive

}  // namespace

std::optional<DriverTrackFormat> DriverTrackFormatOf(const TrackLayout& layout, DriveKind kind) {
    if (layout.sizeCode != kSizeCode512 || layout.gap == 0 ||
        layout.head >= kHeads || !Handles(kind, layout.density) || !PlainTrack(layout))
        return std::nullopt;
    // Double density in a 5.25-inch drive is the 40-track disk; a 1.2 meg drive steps twice for it.
    const bool fortyTracks = CapabilitiesOf(kind).fiveInch && layout.density == Density::Double;
    const unsigned tracks = fortyTracks ? 40 : 80;
    if (layout.cylinder >= tracks) return std::nullopt;
    const auto sectors = static_cast<unsigned>(layout.ids.size());
    DriverTrackFormat format;
    format.geometry.size = tracks * kHeads * sectors;
    format.geometry.sect = sectors;
    format.geometry.head = kHeads;
    format.geometry.track = tracks;
    format.geometry.stretch = fortyTracks && kind == DriveKind::k1200 ? kDoubleStep : 0;
    format.geometry.gap = layout.density == Density::Double ? 0x2A : 0x1B;
    format.geometry.rate = DataRateOf(kind, layout.density);
    format.geometry.spec1 = kSpecify;
    format.geometry.fmt_gap = layout.gap;
    format.track.head = layout.head;
    format.track.track = layout.cylinder;
    return format;
}

}  // namespace duvo::floppy
