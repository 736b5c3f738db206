/*
 * Reads and writes the 32-byte entry slots of one FAT directory through a one-sector buffer,
 * mapping a slot number onto the root's fixed sectors or through a subdirectory's cluster chain,
 * which is read when the directory is opened. The entry operations (next entry, lookup, free slot,
 * delete, long-name removal) all go through ReadSlot and WriteSlot, which read a sector only when
 * it differs from the one held. OpenDirectory walks a path from the root by repeated Lookup and
 * Open on one Directory, and FindEntry stops one name short to return the parent with the last
 * entry.
 */
#include "platform/dos/fat/directory.h"

#include <algorithm>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/volume_state.h"

namespace duvo::dos::fat {
namespace {

constexpr std::size_t kLongNameChecksumAt = 13;
constexpr std::uint32_t kMostLongNamePieces = 20;  // 255 characters, 13 a piece

bool IsLongNamePiece(std::uint8_t attributes) {
    // Only the low six attribute bits are compared, so the two high bits do not affect whether an
    // entry counts as a long-name piece.
    return (attributes & 0x3F) == kAttributeLongName;
}

// The checksum each piece of a long name holds of its short name's 11 bytes, as stored.
std::uint8_t ShortNameChecksum(const EntryBytes& bytes) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < 11; ++i) {
        // Rotates the running sum right by one bit before adding each byte of the name as stored,
        // padding included.
        sum = static_cast<std::uint8_t>(((sum & 1) << 7) + (sum >> 1) + bytes[i]);
    }
    return sum;
}

}  // namespace

DosError Directory::Open(VolumeState& volume, std::uint16_t cluster) {
    volume_ = &volume;
    cluster_ = cluster;
    // The held-sector mark is reset so that a sector read for the previously opened directory is
    // not reused.
    loaded_ = std::numeric_limits<std::uint32_t>::max();
    sector_.assign(volume.parameters.bytesPerSector, 0);
    if (cluster == kRootCluster) {
        chain_.clear();
        // The root has a fixed number of slots taken from the boot sector and no chain; SectorOf
        // counts its sectors from firstRootSector.
        slotCount_ = volume.parameters.rootEntries;
        return kDosOk;
    }
    if (const DosError error = volume.fat.Chain(cluster, chain_)) return error;
    // With two 512-byte sectors a cluster, each cluster holds 32 slots, so a three-cluster chain
    // gives 96.
    slotCount_ = static_cast<std::uint32_t>(chain_.size()) * (volume.parameters.ClusterBytes() / kEntryBytes);
    return kDosOk;
}

std::uint32_t Directory::SectorOf(std::uint32_t slot) const {
    const BootParameters& p = volume_->parameters;
    // Slot 20 with 512-byte sectors is byte 640, the directory's sector 1; with one sector a
    // cluster that is the first sector of the chain's second cluster.
    const std::uint32_t sector = slot * kEntryBytes / p.bytesPerSector;
    if (cluster_ == kRootCluster) return p.firstRootSector + sector;
    return p.FirstSectorOf(chain_[sector / p.sectorsPerCluster]) + sector % p.sectorsPerCluster;
}

std::uint32_t Directory::OffsetOf(std::uint32_t slot) const {
    return slot * kEntryBytes % volume_->parameters.bytesPerSector;
}

DosError Directory::Load(std::uint32_t sector) {
    if (sector == loaded_) return kDosOk;
    // The mark is cleared before the read, so a failed read never leaves sector_ claimed as
    // holding that sector.
    loaded_ = std::numeric_limits<std::uint32_t>::max();
    if (const DosError error = volume_->Read(sector, 1, sector_)) return error;
    loaded_ = sector;
    return kDosOk;
}

DosError Directory::ReadSlot(std::uint32_t slot, EntryBytes& bytes) {
    if (const DosError error = Load(SectorOf(slot))) return error;
    std::copy_n(sector_.begin() + OffsetOf(slot), kEntryBytes, bytes.begin());
    return kDosOk;
}

DosError Directory::WriteSlot(std::uint32_t slot, const EntryBytes& bytes) {
    const std::uint32_t sector = SectorOf(slot);
    if (const DosError error = Load(sector)) return error;
    // The whole sector goes back to disk with only this slot changed, which is why Load brings in
    // the other slots first.
    std::copy(bytes.begin(), bytes.end(), sector_.begin() + OffsetOf(slot));
    if (const DosError error = volume_->Write(sector, 1, sector_)) {
        // After a failed write the buffer may not match the disk, so the next access reads the
        // sector again.
        loaded_ = std::numeric_limits<std::uint32_t>::max();
        return error;
    }
    return kDosOk;
}

DosError Directory::StoreEntry(std::uint32_t slot, const DirectoryEntry& entry, bool fresh) {
    EntryBytes bytes{};
    if (!fresh) {
        if (const DosError error = ReadSlot(slot, bytes)) return error;
    }
    EncodeEntry(entry, bytes);
    return WriteSlot(slot, bytes);
}

DosError Directory::MarkDeleted(std::uint32_t slot) {
    EntryBytes bytes;
    if (const DosError error = ReadSlot(slot, bytes)) return error;
    bytes[0] = static_cast<std::uint8_t>(kEntryDeleted);
    return WriteSlot(slot, bytes);
}

DosError Directory::ForgetLongName(std::uint32_t slot) {
    EntryBytes bytes;
    if (const DosError error = ReadSlot(slot, bytes)) return error;
    // The checksum comes from the short entry itself, so only pieces written for this exact name
    // are removed.
    const std::uint8_t checksum = ShortNameChecksum(bytes);
    // Walks backwards from the slot just before it, over at most 20 pieces, and never below slot
    // 0.
    for (std::uint32_t piece = slot; piece > 0 && slot - piece < kMostLongNamePieces; --piece) {
        if (const DosError error = ReadSlot(piece - 1, bytes)) return error;
        // The first slot that is deleted, is not a long-name piece, or carries another checksum
        // ends the name.
        if (bytes[0] == static_cast<std::uint8_t>(kEntryDeleted) || !IsLongNamePiece(bytes[11]) ||
            bytes[kLongNameChecksumAt] != checksum) {
            break;
        }
        if (const DosError error = MarkDeleted(piece - 1)) return error;
    }
    return kDosOk;
}

DosError Directory::NextEntry(std::uint32_t& slot, DirectoryEntry& entry) {
    EntryBytes bytes;
    for (; slot < slotCount_; ++slot) {
        if (const DosError error = ReadSlot(slot, bytes)) return error;
        // An end marker ends the scan, and slot is set to slotCount_ so that a later call with it
        // returns kDosNoMoreFiles without reading.
        if (bytes[0] == kEntryEnd) break;
        if (bytes[0] == static_cast<std::uint8_t>(kEntryDeleted) || IsLongNamePiece(bytes[11])) continue;
        entry = DecodeEntry(bytes);
        return kDosOk;
    }
    slot = slotCount_;
    return kDosNoMoreFiles;
}

DosError Directory::Lookup(const DirectoryName& name, std::uint32_t& slot, DirectoryEntry& entry) {
    // NextEntry leaves slot on the entry it returns, so the loop's ++slot moves past it before the
    // next search.
    for (slot = 0;; ++slot) {
        if (const DosError error = NextEntry(slot, entry)) {
            // Running off the end becomes kDosFileNotFound; read errors pass through unchanged.
            return error == kDosNoMoreFiles ? kDosFileNotFound : error;
        }
        if ((entry.attributes & kAttributeVolumeLabel) == 0 && entry.name == name) return kDosOk;
    }
}

DosError Directory::FreeSlot(std::uint32_t& slot) {
    EntryBytes bytes;
    for (slot = 0; slot < slotCount_; ++slot) {
        if (const DosError error = ReadSlot(slot, bytes)) return error;
        if (bytes[0] == kEntryEnd || bytes[0] == static_cast<std::uint8_t>(kEntryDeleted)) return kDosOk;
    }
    // A full root cannot grow, and a failed Extend also gives kDosAccessDenied. On success slot
    // still equals the old slotCount_, which is the first slot of the new cluster.
    if (cluster_ == kRootCluster || !volume_->fat.Extend(chain_, chain_.size() + 1)) return kDosAccessDenied;
    // The new cluster is cleared before its slots are counted into slotCount_.
    if (const DosError error = volume_->ClearCluster(chain_.back())) return error;
    slotCount_ += volume_->parameters.ClusterBytes() / kEntryBytes;
    return kDosOk;
}

DosError Directory::HoldsNothing(bool& empty) {
    DirectoryEntry entry;
    for (std::uint32_t slot = 0;; ++slot) {
        const DosError error = NextEntry(slot, entry);
        if (error == kDosNoMoreFiles) break;
        if (error) return error;
        // The dot entries are passed over by name, so a subdirectory holding only them counts as
        // empty.
        if (entry.name != kDotName && entry.name != kDotDotName) {
            empty = false;
            return kDosOk;
        }
    }
    empty = true;
    return kDosOk;
}

bool IsStorableName(const DirectoryName& name) {
    if (name[0] == kEntryEnd || name[0] == ' ' || name[0] == '.') return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '?' || c == '*'; });
}

DosError OpenDirectory(VolumeState& volume, DirectoryPath path, Directory& directory) {
    // Each step reopens the same Directory on the found entry's cluster, so it ends on the path's
    // last directory; an empty path leaves it on the root.
    if (const DosError error = directory.Open(volume, kRootCluster)) return error;
    for (const DirectoryName& name : path) {
        std::uint32_t slot = 0;
        DirectoryEntry entry;
        const DosError error = directory.Lookup(name, slot, entry);
        // A name that exists but is not a directory is reported like a missing one.
        if (error == kDosFileNotFound || (!error && (entry.attributes & kAttributeDirectory) == 0)) {
            return kDosPathNotFound;
        }
        if (error) return error;
        // Only ".." names the root by cluster 0; any other directory without a cluster is damage.
        if (entry.firstCluster == kRootCluster && name != kDotDotName) return kDosGeneralFailure;
        if (const DosError openError = directory.Open(volume, entry.firstCluster)) return openError;
    }
    return kDosOk;
}

DosError FindEntry(VolumeState& volume, DirectoryPath path, Directory& parent, std::uint32_t& slot,
                   DirectoryEntry& entry) {
    // first(size() - 1) needs a non-empty path; a path of one name makes the root the parent.
    if (const DosError error = OpenDirectory(volume, path.first(path.size() - 1), parent)) return error;
    return parent.Lookup(path.back(), slot, entry);
}

}  // namespace duvo::dos::fat
