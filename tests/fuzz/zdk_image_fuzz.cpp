// A disk image file (.ZDK) as the copy reads it through DOS: its header and the copy's test of it,
// then every track the header says the file holds.
#include <cstdint>
#include <vector>

#include "copy/image_file.h"
#include "fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duvo;
    fuzz::WriteInput(fuzz::FuzzHome() / "drive_c" / "FUZZ.ZDK", data, size);
    dos::Dos& dos = fuzz::FuzzMachine().dos();
    copy::ImageHeader header;
    if (copy::ReadImageHeader(dos, "C:\\FUZZ.ZDK", header) != copy::ImageOpenEnd::kValid) return 0;
    copy::ImageFile image(dos);
    if (!image.OpenTracks("C:\\FUZZ.ZDK")) return 0;
    std::vector<std::uint8_t> track(copy::TrackBytes(header));
    for (int t = 0; t < header.cylinders * header.sides && image.ReadTrack(track); ++t) {
    }
    return 0;
}
