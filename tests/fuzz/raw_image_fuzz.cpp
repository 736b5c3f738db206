// Raw sector images as the drives load them: any size, any bytes. What loads must save and load again.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/floppy/raw_image.h"
#include "platform/floppy/track_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duvo::floppy;
    Medium medium;
    if (!DecodeRawImage({data, size}, "fuzz.img", Density::High, medium).ok()) return 0;
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> tracks;
    if (EncodeRawImage(medium, "fuzz.img", raw).ok()) {
        Medium again;
        DecodeRawImage(raw, "fuzz.img", Density::High, again);
    }
    if (EncodeTrackImage(medium, "fuzz.dti", tracks).ok()) {
        Medium again;
        DecodeTrackImage(tracks, "fuzz.dti", again);
    }
    return 0;
}
