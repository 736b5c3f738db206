/*
 * Converts a 32-byte directory entry to and from a DirectoryEntry, reading and storing the
 * multi-byte fields little-endian. The first name byte is the one special case. A stored 05h is
 * given back as E5h, and a name that starts with E5h is stored as 05h, so that E5h on disk keeps
 * meaning a deleted entry.
 */
#include "platform/dos/fat/directory_entry.h"

#include <algorithm>

#include "platform/base/byte_order.h"

namespace duvo::dos::fat {
namespace {

// Where the fields lie in an entry.
constexpr std::size_t kAttributesAt = 11;
constexpr std::size_t kWriteTimeAt = 22;
constexpr std::size_t kWriteDateAt = 24;
constexpr std::size_t kFirstClusterAt = 26;
constexpr std::size_t kSizeAt = 28;

}  // namespace

DirectoryEntry DecodeEntry(std::span<const std::uint8_t, kEntryBytes> bytes) {
    DirectoryEntry entry;
    // Bytes 0..10 hold the 8+3 name, and the attribute byte follows at 11.
    std::copy_n(bytes.begin(), entry.name.size(), entry.name.begin());
    if (entry.name[0] == kEntryStoredE5) entry.name[0] = kEntryDeleted;
    entry.attributes = bytes[kAttributesAt];
    entry.written = {base::LoadLe16(bytes, kWriteTimeAt), base::LoadLe16(bytes, kWriteDateAt)};
    entry.firstCluster = base::LoadLe16(bytes, kFirstClusterAt);
    entry.size = base::LoadLe32(bytes, kSizeAt);
    return entry;
}

void EncodeEntry(const DirectoryEntry& entry, std::span<std::uint8_t, kEntryBytes> bytes) {
    std::copy(entry.name.begin(), entry.name.end(), bytes.begin());
    if (entry.name[0] == kEntryDeleted) bytes[0] = kEntryStoredE5;
    bytes[kAttributesAt] = entry.attributes;
    base::StoreLe16(bytes, kWriteTimeAt, entry.written.time);
    base::StoreLe16(bytes, kWriteDateAt, entry.written.date);
    base::StoreLe16(bytes, kFirstClusterAt, entry.firstCluster);
    base::StoreLe32(bytes, kSizeAt, entry.size);
}

}  // namespace duvo::dos::fat
