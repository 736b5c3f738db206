#pragma once

#include <cstdint>
#include <string>

#include "app/program.h"
#include "format/bad_track_map.h"
#include "format/format_request.h"

namespace duvo::format {

// The four byte counts the completion box of a DOS format shows.
struct FormatStatistics {
    std::uint32_t total = 0;
    std::uint32_t bad = 0;
    std::uint32_t usedBySystem = 0;
    std::uint32_t free = 0;
    friend bool operator==(const FormatStatistics&, const FormatStatistics&) = default;
};

// DOS reads the new volume afresh (RefreshDosView, which logs 14, 15 and 16) and tells its total and
// free space. The bad bytes are those of the clusters marked bad in the FAT; the system files have
// the rest of what is not free, when they were included.
FormatStatistics CollectFormatStatistics(app::Program& program, const FormatRequest& request,
                                         const BadTrackMap& badTracks);

// "1,457,664 bytes total disk space;\n0 bytes in bad sectors;\n..." with every count through
// FormatThousands.
std::string FormatStatisticsText(const FormatStatistics& statistics);

}  // namespace duvo::format
