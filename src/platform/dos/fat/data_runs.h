#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/fat/boot_parameters.h"

namespace duvo::dos::fat {

// A piece of a byte range of a file on the disk: either whole consecutive sectors (offset 0,
// bytes = count sectors), which go through the device in one request, or a part of one sector.
struct DataRun {
    std::uint32_t firstSector = 0;
    std::uint32_t sectorCount = 0;
    std::uint32_t offsetInSector = 0;
    std::uint32_t bytes = 0;
    bool whole() const { return offsetInSector == 0 && sectorCount > 0; }
};

// The runs holding bytes [offset, offset + length) of a file with this chain, in order; whole
// sectors of clusters that follow each other on the disk join into one run. Bytes past the end of
// the chain: kDosGeneralFailure.
DosError PlanDataRuns(const BootParameters& parameters, std::span<const std::uint16_t> chain,
                      std::uint32_t offset, std::uint32_t length, std::vector<DataRun>& runs);

}  // namespace duvo::dos::fat
