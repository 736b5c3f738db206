#pragma once

// A program on virtual drives for the copy's scenarios: A: and B: floppy drives of chosen kinds with
// disks made at test time, C: a folder; the copy started as "&Start copy" starts it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/bios_spy.h"
#include "platform/floppy/drive_kind.h"
#include "platform/floppy/medium.h"
#include "support/program_fixture.h"

namespace duvo::copy::test {

// A disk's sectors in the order of an image: cylinder, head, then sector number from the head's first.
struct SectorLayout {
    int cylinders = 80;
    int heads = 2;
    int sectorsPerTrack = 18;
    int sizeCode = 2;
    int first0 = 1;
    int first1 = 1;
};

// A raw FAT12 image of `kilobytes` made by mkfs.fat, whose sectors from 40 on each hold their own
// number, so that a misplaced sector shows.
std::filesystem::path MakeDosDisk(const std::filesystem::path& folder, const std::string& name, int kilobytes,
                                  const std::string& options = "");

class CopyScenario {
  public:
    CopyScenario();
    ~CopyScenario();

    // A: and B: of the kinds, with the disk files given (a blank disk for an empty path); then the
    // program starts with the copy settings of a first run, C: chosen for "Via:".
    void Start(floppy::DriveKind kindA, const std::filesystem::path& diskA, floppy::DriveKind kindB,
               const std::filesystem::path& diskB);
    // "&Start copy".
    void Copy();

    app::Program& program() { return *fixture.program; }
    app::Settings& settings() { return fixture.program->settings; }
    user::InputScript& Script() { return fixture.driver.script(); }
    const user::Transcript& Seen() const { return fixture.driver.transcript(); }
    floppy::Medium& Disk(char letter);
    std::filesystem::path DriveC() const { return fixture.home / "drive_c"; }
    // The names in C:'s folder.
    std::vector<std::string> FilesOnC() const;
    // Lays a disk of that layout in the drive as the floppy layer holds it, each sector's bytes telling
    // its place, so that a custom copy has a source no recognition knows.
    void LayDisk(char letter, const SectorLayout& layout, floppy::Density density);
    // The sector bytes of a disk in image order; a missing sector reads as nothing.
    std::vector<std::uint8_t> Sectors(char letter, const SectorLayout& layout);
    bool Locked(int floppyIndex);
    // The int 13h requests of one function.
    int Requests(std::uint8_t function) const;

    duvo::test::ProgramFixture fixture;
    std::unique_ptr<engine::fixtures::BiosSpy> spy;
};

}  // namespace duvo::copy::test
