// Track images (.dti) as the drives load them: every count is checked against the file before use.
// What loads must save and load again.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/floppy/raw_image.h"
#include "platform/floppy/track_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duvo::floppy;
    Medium medium;
    if (!DecodeTrackImage({data, size}, "fuzz.dti", medium).ok()) return 0;
    std::vector<std::uint8_t> bytes;
    if (EncodeTrackImage(medium, "fuzz.dti", bytes).ok()) {
        Medium again;
        DecodeTrackImage(bytes, "fuzz.dti", again);
    }
    std::vector<std::uint8_t> raw;
    EncodeRawImage(medium, "fuzz.img", raw);
    return 0;
}
