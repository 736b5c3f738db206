/*
 * Copies a sector's Master Directory Block fields into MacVolumeInfo and decodes big-endian words
 * from that copy; HasHfsSignature also reads the copy, never the sector.
 */
#include "disk_formats/mac_volume_info.h"

#include <algorithm>

#include "platform/base/byte_order.h"

namespace duvo::disk_formats {

std::optional<MacVolumeInfo> ReadMacVolumeInfo(std::span<const std::uint8_t> mdbSector) {
    // A span that is too short yields nullopt; a longer span keeps only its first kMdbFieldBytes.
    if (mdbSector.size() < kMdbFieldBytes) return std::nullopt;
    MacVolumeInfo info;
    std::copy_n(mdbSector.begin(), kMdbFieldBytes, info.mdb.begin());
    info.firstBlockSector = base::LoadBe16(info.mdb, kDrAlBlSt);
    info.catalogStartBlock = base::LoadBe16(info.mdb, kDrCTExtRec + kExtentStartBlock);
    return info;
}

bool HasHfsSignature(const MacVolumeInfo& info) {
    return base::LoadBe16(info.mdb, kDrSigWord) == kHfsSignature;
}

}  // namespace duvo::disk_formats
