/*
 * Implements an open file on a FAT12 volume over a shared VolumeState. Attach records where the
 * directory entry lies, the entry itself and its cluster chain, and each operation first checks
 * that the same mount is still in place. Reads and writes turn file offsets into sector runs with
 * PlanDataRuns. Whole sectors move directly, and partial sectors go through a one-sector buffer.
 * Writes grow the chain in the FAT, zero any gap and cut off clusters past the end. They then
 * store the FAT and the directory entry in an order that keeps the entry from naming clusters the
 * FAT has not given the file.
 */
#include "platform/dos/fat/fat_file.h"

#include <algorithm>

#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/data_runs.h"
#include "platform/dos/fat/volume_state.h"

namespace duvo::dos::fat {

void FatFile::Attach(VolumeState& volume, std::uint32_t entrySector, std::uint32_t entryOffset,
                     const DirectoryEntry& entry, std::vector<std::uint16_t> chain, bool readable,
                     bool writable) {
    *this = FatFile();
    volume_ = &volume;
    // Keeping the mount's generation lets Check reject this file after any later Mount, even a
    // mount of the same device.
    generation_ = volume.generation;
    entrySector_ = entrySector;
    entryOffset_ = entryOffset;
    entry_ = entry;
    chain_ = std::move(chain);
    readable_ = readable;
    writable_ = writable;
    // A label file is marked once here, and from then on Read, Write, SetTimestamp and Commit skip
    // all data and FAT work for it.
    isLabel_ = (entry.attributes & kAttributeVolumeLabel) != 0;
}

DosError FatFile::Check() const {
    if (volume_ == nullptr) return kDosInvalidHandle;
    // A generation mismatch means the volume was mounted again after Attach, so the chain and the
    // entry's location can no longer be relied on.
    if (!volume_->mounted || volume_->generation != generation_) return kDosInvalidDiskChange;
    return kDosOk;
}

DosError FatFile::Read(std::span<std::uint8_t> out, std::uint32_t& done) {
    done = 0;
    if (const DosError error = Check()) return error;
    if (!readable_) return kDosAccessDenied;
    // A position at or past the end reads nothing and is not an error.
    if (isLabel_ || position_ >= entry_.size) return kDosOk;
    // The count is clamped to the bytes left. For example, size 1000, position 900 and a 512-byte
    // buffer read 100 bytes.
    const std::uint32_t count =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(out.size(), entry_.size - position_));
    if (const DosError error = ReadData(position_, out.first(count))) return error;
    position_ += count;
    done = count;
    return kDosOk;
}

DosError FatFile::Write(std::span<const std::uint8_t> in, std::uint32_t& done) {
    done = 0;
    if (const DosError error = Check()) return error;
    if (!writable_) return kDosAccessDenied;
    if (isLabel_) return kDosOk;
    // This is set before any outcome, so the WriteEntry at the end marks the entry archived and
    // restamps it even when no data fits.
    written_ = true;
    // Dropping the surplus before Reserve makes Extend append fresh clusters after the real end
    // instead of writing through clusters past it.
    LetGoOfSurplus();
    // Writing nothing makes the position the end of the file, shorter or longer.
    const bool shrinks = in.empty() && position_ < entry_.size;
    if (shrinks) {
        entry_.size = position_;
    } else {
        // The end is computed in 64 bits and capped at UINT32_MAX, so a write near 4 GiB cannot
        // wrap around to a small end.
        const std::uint32_t end = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::uint64_t{position_} + in.size(), UINT32_MAX));
        std::uint32_t room = 0;
        // Reserve zeros from the old end up to the position, so a seek past the end followed by a
        // write leaves zeros in the gap. room can fall short of end when the disk is full.
        if (const DosError error = Reserve(end, position_, room)) return error;
        if (in.empty()) {
            // A zero-length write past the end extends the size to the position, but only as far
            // as the clusters obtained reach.
            entry_.size = std::min(position_, room);
        } else if (room > position_) {
            // For example, position 1000 and 600 bytes with 512-byte clusters need 4 clusters.
            // With only 3 obtained, room is 1536 and count is 536.
            const std::uint32_t count = std::min(end, room) - position_;
            if (const DosError error = WriteData(position_, in.first(count))) return error;
            position_ += count;
            done = count;
            entry_.size = std::max(entry_.size, position_);
        }
    }
    // Clusters past the end, cut off or taken for a write that did not fit, go back to the free ones.
    volume_->fat.Shorten(chain_, ClustersFor(entry_.size));
    return WriteEntry(shrinks);
}

std::size_t FatFile::ClustersFor(std::uint32_t bytes) const {
    const std::uint32_t clusterBytes = volume_->parameters.ClusterBytes();
    // Rounds up in 64 bits so that sizes near UINT32_MAX cannot overflow. For example, 1025 bytes
    // in 512-byte clusters need 3.
    return (bytes + std::uint64_t{clusterBytes} - 1) / clusterBytes;
}

void FatFile::LetGoOfSurplus() {
    const std::size_t needed = ClustersFor(entry_.size);
    if (chain_.size() <= needed) return;
    chain_.resize(needed);
    // Ending the chain at its new last cluster cuts the FAT link into the dropped clusters, which
    // keep whatever entries they had.
    if (!chain_.empty()) volume_->fat.SetEntry(chain_.back(), kClusterEndOfChain);
}

DosError FatFile::Reserve(std::uint32_t end, std::uint32_t clearTo, std::uint32_t& room) {
    const std::uint32_t clusterBytes = volume_->parameters.ClusterBytes();
    // held is the capacity before Extend. Clearing from min(size, held) covers the old last
    // cluster's tail past the size, plus any new clusters below clearTo.
    const std::uint32_t held = static_cast<std::uint32_t>(chain_.size()) * clusterBytes;
    // Extend's false result on a full disk is not treated as an error; the shortfall shows up in
    // room.
    volume_->fat.Extend(chain_, ClustersFor(end));
    room = static_cast<std::uint32_t>(chain_.size()) * clusterBytes;
    // What lies between the end and the new bytes reads as zeros, never as another file's leftovers.
    const std::uint32_t clearFrom = std::min(entry_.size, held);
    const std::uint32_t clearEnd = std::min(clearTo, room);
    // There is nothing to clear when the write starts at or before the old end, for example when
    // appending at exactly the size.
    if (clearEnd <= clearFrom) return kDosOk;
    const std::vector<std::uint8_t> zeros(clearEnd - clearFrom, 0);
    return WriteData(clearFrom, zeros);
}

DosError FatFile::ReadData(std::uint32_t offset, std::span<std::uint8_t> data) {
    const std::uint32_t sectorBytes = volume_->parameters.bytesPerSector;
    std::vector<DataRun> runs;
    if (const DosError error = PlanDataRuns(volume_->parameters, chain_, offset, data.size(), runs))
        return error;
    std::vector<std::uint8_t> sector(sectorBytes);
    // Each run is either whole sectors, read straight into data, or part of one sector, read into
    // the buffer and copied from offsetInSector.
    for (const DataRun& run : runs) {
        if (run.whole()) {
            if (const DosError error =
                    volume_->Read(run.firstSector, run.sectorCount, data.first(run.bytes))) {
                return error;
            }
        } else {
            if (const DosError error = volume_->Read(run.firstSector, 1, sector)) return error;
            std::copy_n(sector.begin() + run.offsetInSector, run.bytes, data.begin());
        }
        // data is consumed from the front, so the runs are taken in file order and together cover
        // the requested bytes.
        data = data.subspan(run.bytes);
    }
    return kDosOk;
}

DosError FatFile::WriteData(std::uint32_t offset, std::span<const std::uint8_t> data) {
    const std::uint32_t sectorBytes = volume_->parameters.bytesPerSector;
    std::vector<DataRun> runs;
    if (const DosError error = PlanDataRuns(volume_->parameters, chain_, offset, data.size(), runs))
        return error;
    std::vector<std::uint8_t> sector(sectorBytes);
    for (const DataRun& run : runs) {
        if (run.whole()) {
            if (const DosError error =
                    volume_->Write(run.firstSector, run.sectorCount, data.first(run.bytes))) {
                return error;
            }
        } else {
            // The partial sector is read first so that the bytes outside the run survive the
            // rewrite.
            if (const DosError error = volume_->Read(run.firstSector, 1, sector)) return error;
            std::copy_n(data.begin(), run.bytes, sector.begin() + run.offsetInSector);
            if (const DosError error = volume_->Write(run.firstSector, 1, sector)) return error;
        }
        data = data.subspan(run.bytes);
    }
    return kDosOk;
}

DosError FatFile::WriteEntry(bool shrank) {
    // An empty chain gives first cluster 0.
    entry_.firstCluster = chain_.empty() ? 0 : chain_.front();
    if (written_) {
        entry_.attributes |= kAttributeArchive;
        // Only writes through this handle restamp the entry; opening and reading leave the stored
        // stamp.
        if (!stampFixed_) entry_.written = volume_->Now();
    }
    // The entry never names clusters the FAT does not give the file: after growing the FAT goes
    // first, after shrinking the entry.
    if (!shrank) {
        if (const DosError error = volume_->WriteFat()) return error;
    }
    std::vector<std::uint8_t> sector(volume_->parameters.bytesPerSector);
    // The whole sector holding the entry is read and written back, so the other entries in that
    // sector are kept.
    if (const DosError error = volume_->Read(entrySector_, 1, sector)) return error;
    EncodeEntry(entry_, std::span(sector).subspan(entryOffset_).first<kEntryBytes>());
    if (const DosError error = volume_->Write(entrySector_, 1, sector)) return error;
    return shrank ? volume_->WriteFat() : kDosOk;
}

DosError FatFile::SetTimestamp(DosTimestamp stamp) {
    if (const DosError error = Check()) return error;
    entry_.written = stamp;
    stampFixed_ = true;
    if (isLabel_) return kDosOk;
    // written_ is left as it is, so setting a stamp adds the archive bit only if this handle has
    // already written.
    return WriteEntry(false);
}

DosError FatFile::Commit() {
    if (const DosError error = Check()) return error;
    return isLabel_ ? kDosOk : volume_->WriteFat();
}

DosError FatFile::Close() {
    // Close forgets the handle even when Commit fails, and then returns that error.
    const DosError error = Commit();
    *this = FatFile();
    return error;
}

}  // namespace duvo::dos::fat
