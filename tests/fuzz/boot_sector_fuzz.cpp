// The first sectors of a disk as recognition and DOS read them: the parameter block, the geometry and
// type it states, and a Macintosh disk's Master Directory Block in the third sector.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "disk_formats/mac_volume_info.h"
#include "platform/dos/fat/boot_parameters.h"
#include "recognition/boot_sector_geometry.h"
#include "recognition/dos_type_from_boot_sector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duvo;
    constexpr std::size_t kSector = 512;
    const std::span<const std::uint8_t> input(data, size);
    dos::fat::BootParameters parameters;
    dos::fat::DecodeBootParameters(input.first(std::min(size, kSector)), parameters);

    recognition::BootSectorCopy copy{};
    std::copy_n(data, std::min(size, copy.size()), copy.begin());
    if (const auto geometry = recognition::BootGeometry(copy)) {
        const int sizeKb = (geometry->cylinders * geometry->heads * geometry->sectorsPerTrack) / 2;
        recognition::DosTypeFromBootSector(geometry->sectorsPerTrack, sizeKb);
    }
    if (size > 2 * kSector) {
        if (const auto info = disk_formats::ReadMacVolumeInfo(input.subspan(2 * kSector))) {
            disk_formats::HasHfsSignature(*info);
        }
    }
    return 0;
}
