// A disk put in drive A: and recognised as Do Format and Analyze recognise it: through the disk engine,
// the BIOS and DOS (which mounts a DOS disk to count its space). A raw image of a known size is taken
// as it is; any other input is laid down as the sectors of a 1.44 meg disk, the rest zero.
#include <algorithm>
#include <cstdint>

#include "fuzz_machine.h"
#include "platform/floppy/raw_image.h"
#include "recognition/disk_recognition.h"

namespace {

using namespace duvo;

constexpr int kCylinders = 80;
constexpr int kSectorsPerTrack = 18;
constexpr std::size_t kSector = 512;

floppy::Medium DiskOf(const std::uint8_t* data, std::size_t size) {
    floppy::Medium medium(floppy::Density::Extra);
    if (floppy::DecodeRawImage({data, size}, "fuzz.img", floppy::Density::Extra, medium).ok()) return medium;
    std::size_t at = 0;
    for (int c = 0; c < kCylinders; ++c) {
        for (int h = 0; h < floppy::Medium::kHeads; ++h) {
            floppy::Track& track = medium.At(c, h);
            track.formatted = true;
            track.density = floppy::Density::High;
            for (int r = 1; r <= kSectorsPerTrack; ++r) {
                floppy::Sector sector{{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(h),
                                       static_cast<std::uint8_t>(r), 2},
                                      std::vector<std::uint8_t>(kSector, 0)};
                if (at < size) std::copy_n(data + at, std::min(kSector, size - at), sector.data.begin());
                at += kSector;
                track.sectors.push_back(std::move(sector));
            }
        }
    }
    return medium;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::Machine& machine = fuzz::FuzzMachine();
    floppy::FloppyDrive* drive = machine.driveMap().Floppy('A');
    if (drive == nullptr || !machine.hostBridge().started()) return 0;
    drive->Insert(DiskOf(data, size));
    const recognition::RecognitionMachine parts{machine.hostBridge(), machine.bios().memory(), machine.dos(), {}};
    recognition::RecognitionResult result;
    int sectorSize = 2;
    recognition::Recognise(parts, 0, {true, true}, sectorSize, result);
    return 0;
}
