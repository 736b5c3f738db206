/*
 * Serves a byte vector as a sector device for tests. Reads and writes are refused unless they
 * cover whole sectors that lie inside the image. Sectors marked unreadable make reads fail, and
 * every sector a write succeeded on is recorded so tests can check what a driver touched.
 */
#include "platform/dos/fat/memory_sector_device.h"

#include <algorithm>

namespace duvo::dos::fat::test {

// The byte count must equal whole sectors exactly, and the end is computed in 64 bits so first +
// count cannot wrap. Example: a 1474560-byte image with 512-byte sectors accepts first 2879, count
// 1 (2880 × 512 = 1474560) but refuses count 2.
bool MemorySectorDevice::Holds(std::uint32_t first, std::uint32_t count, std::size_t bytes) const {
    return bytes == count * sectorBytes_ && (std::uint64_t{first} + count) * sectorBytes_ <= image_.size();
}

DosError MemorySectorDevice::ReadSectors(std::uint32_t first, std::uint32_t count,
                                         std::span<std::uint8_t> out) {
    if (!Holds(first, count, out.size())) return kDosSectorNotFound;
    // The two lower bounds differ only when some unreadable sector lies in [first, first + count).
    // Example: unreadable {3}, reading first 1, count 4 gives 3 and end, so kDosDataError. The
    // range check runs first, so first + count stays small here.
    if (unreadable_.lower_bound(first) != unreadable_.lower_bound(first + count)) return kDosDataError;
    std::copy_n(image_.begin() + first * sectorBytes_, out.size(), out.begin());
    return kDosOk;
}

DosError MemorySectorDevice::WriteSectors(std::uint32_t first, std::uint32_t count,
                                          std::span<const std::uint8_t> in) {
    // Write protection is tested before the range, so a protected device reports
    // kDosWriteProtected even for an out-of-range write.
    if (writeProtected_) return kDosWriteProtected;
    if (!Holds(first, count, in.size())) return kDosSectorNotFound;
    std::copy(in.begin(), in.end(), image_.begin() + first * sectorBytes_);
    // Sectors are recorded only after a successful copy. Writing a sector does not make an
    // unreadable sector readable again.
    for (std::uint32_t i = 0; i < count; ++i) written_.insert(first + i);
    return kDosOk;
}

}  // namespace duvo::dos::fat::test
