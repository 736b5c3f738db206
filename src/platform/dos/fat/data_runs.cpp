/*
 * Splits a byte range of a file into disk runs by walking its cluster chain one sector-sized step
 * at a time. Whole sectors that follow each other on the disk join one run; parts of a sector each
 * become a run of their own.
 */
#include "platform/dos/fat/data_runs.h"

#include <algorithm>

namespace duvo::dos::fat {

DosError PlanDataRuns(const BootParameters& parameters, std::span<const std::uint16_t> chain,
                      std::uint32_t offset, std::uint32_t length, std::vector<DataRun>& runs) {
    runs.clear();
    const std::uint32_t sectorBytes = parameters.bytesPerSector;
    const std::uint32_t clusterBytes = parameters.ClusterBytes();
    // Checked in 64 bits so that a range near 4 GiB cannot wrap past the check; after it, every
    // chain index below is in range.
    if (std::uint64_t{offset} + length > std::uint64_t{chain.size()} * clusterBytes)
        return kDosGeneralFailure;
    while (length > 0) {
        const std::uint32_t cluster = chain[offset / clusterBytes];
        const std::uint32_t sector = parameters.FirstSectorOf(static_cast<std::uint16_t>(cluster)) +
                                     offset % clusterBytes / sectorBytes;
        const std::uint32_t inSector = offset % sectorBytes;
        const std::uint32_t bytes = std::min(length, sectorBytes - inSector);
        const bool whole = bytes == sectorBytes;
        if (whole && !runs.empty() && runs.back().whole() &&
            runs.back().firstSector + runs.back().sectorCount == sector) {
            ++runs.back().sectorCount;
            runs.back().bytes += bytes;
        } else {
            // A partial piece gets sectorCount 0, so whole() is false and nothing joins it: with
            // 512-byte sectors, offset 500 and length 30 give 12 bytes at offset 500, then 18
            // bytes at offset 0 of the next sector.
            runs.push_back({sector, whole ? 1u : 0u, inSector, bytes});
        }
        offset += bytes;
        length -= bytes;
    }
    return kDosOk;
}

}  // namespace duvo::dos::fat
