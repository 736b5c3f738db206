#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/api/dos_timestamp.h"
#include "platform/dos/fat/directory_entry.h"

namespace duvo::dos::fat {

class VolumeState;

// An open file of a FAT volume, what a DOS handle stands for. It reads and writes only the clusters
// of its own chain (walked, bounded, when it was opened) and those it takes from the free ones.
// Every write leaves the FATs and the directory entry on the device, so nothing waits for Close.
// A file outlives neither its volume nor a new mount of it: then it answers kDosInvalidDiskChange.
class FatFile {
  public:
    FatFile() = default;

    bool isOpen() const { return volume_ != nullptr; }
    std::uint32_t size() const { return entry_.size; }
    std::uint32_t position() const { return position_; }
    std::uint8_t attributes() const { return entry_.attributes; }

    // Reads from the position; fewer bytes than asked only at the end of the file.
    DosError Read(std::span<std::uint8_t> out, std::uint32_t& done);

    // Writes at the position, first filling any gap past the end with zeros. Fewer bytes than asked,
    // without an error, when the disk is full. Writing nothing sets the size to the position (41h
    // with CX = 0 cuts or extends the file).
    DosError Write(std::span<const std::uint8_t> in, std::uint32_t& done);

    // Any position, also past the end, as function 42h allows.
    void Seek(std::uint32_t position) { position_ = position; }

    DosTimestamp timestamp() const { return entry_.written; }
    // The stamp the file keeps, even after later writes through this handle (5701h).
    DosError SetTimestamp(DosTimestamp stamp);

    // Writes the directory entry and the FATs (function 68h); Close does the same and forgets.
    DosError Commit();
    DosError Close();

  private:
    friend class FatVolume;

    // Opens this file object on an entry of the volume.
    void Attach(VolumeState& volume, std::uint32_t entrySector, std::uint32_t entryOffset,
                const DirectoryEntry& entry, std::vector<std::uint16_t> chain, bool readable, bool writable);
    DosError Check() const;
    // Clusters the chain names past the end of the file may be another file's (a cross-link): the
    // file lets go of them, freeing none, before it writes.
    void LetGoOfSurplus();
    // Makes room for `end` bytes (as many clusters as the disk gives) and clears what lies between
    // the old end and `clearTo`; the bytes the file can now hold.
    DosError Reserve(std::uint32_t end, std::uint32_t clearTo, std::uint32_t& room);
    DosError ReadData(std::uint32_t offset, std::span<std::uint8_t> data);
    DosError WriteData(std::uint32_t offset, std::span<const std::uint8_t> data);
    std::size_t ClustersFor(std::uint32_t bytes) const;
    DosError WriteEntry(bool shrank);

    VolumeState* volume_ = nullptr;
    std::uint32_t generation_ = 0;  // of the mount the file was opened on
    std::uint32_t entrySector_ = 0;
    std::uint32_t entryOffset_ = 0;
    DirectoryEntry entry_;
    std::vector<std::uint16_t> chain_;
    std::uint32_t position_ = 0;
    bool readable_ = false;
    bool writable_ = false;
    bool isLabel_ = false;  // created with the volume-label attribute: nothing to read or write
    bool stampFixed_ = false;
    bool written_ = false;
};

}  // namespace duvo::dos::fat
