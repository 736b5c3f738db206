#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos/fat/test_volumes.h"

namespace duvo::dos::fat::test {

// Where an empty volume for an oracle test comes from: a layout the format operation writes, or
// mkfs.fat with the given arguments.
struct VolumeSource {
    std::string name;
    const FloppyLayout* layout = nullptr;
    std::string mkfsArguments;
    int kilobytes = 0;

    std::vector<std::uint8_t> Make(const std::string& folder) const {
        return layout ? MakeEmptyVolume(*layout) : MakeMkfsVolume(folder, mkfsArguments, kilobytes);
    }
    friend void PrintTo(const VolumeSource& source, std::ostream* out) { *out << source.name; }
};

// Every program layout, mkfs.fat's standard floppies and its volumes of the extended geometries.
std::vector<VolumeSource> AllVolumeSources();

}  // namespace duvo::dos::fat::test
