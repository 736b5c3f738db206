#pragma once

#include <cstdint>
#include <vector>

#include "platform/floppy/density.h"

namespace duvo::floppy {

// The address field of a sector: cylinder, head, record (sector number) and size code
// (bytes = 128 << n). It need not match where the sector physically lies.
struct SectorId {
    std::uint8_t c = 0;
    std::uint8_t h = 0;
    std::uint8_t r = 0;
    std::uint8_t n = 2;
    friend bool operator==(const SectorId&, const SectorId&) = default;
};

struct Sector {
    SectorId id;
    std::vector<std::uint8_t> data;  // the data field as recorded; its length need not be 128 << id.n
    bool crcError = false;           // the data field fails its CRC check
    bool missingData = false;        // the ID is there but no data field follows it
};

// One side of one cylinder. Unformatted tracks hold no sectors.
struct Track {
    bool formatted = false;
    Density density = Density::Double;  // the density it was recorded at
    std::vector<Sector> sectors;        // in physical order around the track
};

// A flaw of the disk's surface: whatever is formatted or written over it never reads back (the
// data field fails its CRC check), and formatting the track again does not mend it. Sector 0 stands
// for every sector of the track.
struct Defect {
    std::uint8_t cylinder = 0;
    std::uint8_t head = 0;
    std::uint8_t sector = 0;  // the sector number (R) found there; 0: the whole track
    friend bool operator==(const Defect&, const Defect&) = default;
};

// A floppy disk: every track of both sides, its write-protect tab and the highest density
// its coating takes.
class Medium {
  public:
    static constexpr int kCylinders = 86;  // more than any drive reaches
    static constexpr int kHeads = 2;

    // A blank disk: every track unformatted.
    explicit Medium(Density highest = Density::High);

    Density highest() const { return highest_; }
    bool Takes(Density density) const { return density <= highest_; }

    bool writeProtected() const { return writeProtected_; }
    void setWriteProtected(bool on) { writeProtected_ = on; }

    // cylinder 0..kCylinders-1, head 0..1.
    Track& At(int cylinder, int head) { return tracks_[Index(cylinder, head)]; }
    const Track& At(int cylinder, int head) const { return tracks_[Index(cylinder, head)]; }

    // One more than the last cylinder that has a formatted track on either side; 0 when blank.
    int FormattedCylinders() const;

    // The disk's physical defects, in the order they were found. A defect outside the disk, or one
    // it has already, is not added: false.
    const std::vector<Defect>& defects() const { return defects_; }
    bool AddDefect(const Defect& defect);
    void ClearDefects() { defects_.clear(); }
    // Whether sector `sector` of the track lies on a defect.
    bool Defective(int cylinder, int head, int sector) const;

  private:
    static int Index(int cylinder, int head) { return cylinder * kHeads + head; }

    Density highest_;
    bool writeProtected_ = false;
    std::vector<Track> tracks_;
    std::vector<Defect> defects_;
};

}  // namespace duvo::floppy
