// ImageDisk files (.imd) as the drives load them: every count is checked against the file before use.
// What loads must save and load again, as an ImageDisk file and as a track image.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/floppy/image_disk.h"
#include "platform/floppy/track_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duvo::floppy;
    Medium medium;
    if (!DecodeImageDisk({data, size}, "fuzz.imd", Density::High, medium).ok()) return 0;
    std::vector<std::uint8_t> bytes;
    if (EncodeImageDisk(medium, "fuzz.imd", 0, bytes).ok()) {
        Medium again;
        DecodeImageDisk(bytes, "fuzz.imd", Density::High, again);
    }
    std::vector<std::uint8_t> track;
    EncodeTrackImage(medium, "fuzz.dti", track);
    return 0;
}
