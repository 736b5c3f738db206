/*
 * Builds a two-floppy copy setup for the copy tests, copies through the program's own Start copy
 * path, and reads back what the copy left. MakeDosDisk makes a FAT image whose sectors carry their
 * own numbers. Start maps A: and B: to the given kinds and disks and starts the program, so it
 * must run before the members that copy or inspect, as they reach the program, its machine or the
 * BIOS spy that Start creates. LayDisk writes tracks straight onto a medium and Sectors reads them
 * back in sector-number order, so a layout written by one can be compared through the other.
 */
#include "copy/copy_scenario.h"

#include <algorithm>
#include <fstream>

#include "copy/copy_driver.h"
#include "format/main_dialog.h"
#include "platform/drives/drive_map.h"

namespace duvo::copy::test {

namespace fs = std::filesystem;

// The main dialog's Start copy control id handed to StartCopy.
constexpr int kStartCopy = 101;
// Sectors below this keep what mkfs.fat wrote; from it on, each sector is stamped with its number.
constexpr int kFirstNumberedSector = 40;

// Runs mkfs.fat to create a FAT image of the given kilobytes, with options placed unquoted on the
// command line, and returns an empty path when it exits non-zero. The old file is removed first,
// as -C makes a new file.
fs::path MakeDosDisk(const fs::path& folder, const std::string& name, int kilobytes,
                     const std::string& options) {
    const fs::path file = folder / name;
    fs::remove(file);
    const std::string command = "mkfs.fat -C " + options + " '" + file.string() + "' " +
                                std::to_string(kilobytes) + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    std::fstream image(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto sectors = static_cast<int>(fs::file_size(file) / 512);
    std::vector<char> sector(512);
    // Each 4-byte group holds the sector number's low and high byte, the low byte of its offset
    // and 0xA5; sector 300 at offset 8 reads 2C 01 08 A5, so a sector copied to the wrong place
    // shows.
    for (int n = kFirstNumberedSector; n < sectors; ++n) {
        for (int i = 0; i < 512; i += 4) {
            sector[i] = static_cast<char>(n);
            sector[i + 1] = static_cast<char>(n >> 8);
            sector[i + 2] = static_cast<char>(i);
            sector[i + 3] = static_cast<char>(0xA5);
        }
        image.seekp(static_cast<std::streamoff>(n) * 512);
        image.write(sector.data(), 512);
    }
    return file;
}

CopyScenario::CopyScenario() : fixture(format::MainDialogShell()) {}

// The BIOS spy is built on the machine's BIOS, so it is dropped before the program is released.
CopyScenario::~CopyScenario() {
    spy.reset();
    if (fixture.program) fixture.program->Release();
}

// Removes and re-adds A: and B: with the given kinds, inserting the given image or creating a
// blank <letter>.dti disk when the path is empty. The map must flush with no errors before the
// program starts; a failed ASSERT returns from Start with the rest undone.
void CopyScenario::Start(floppy::DriveKind kindA, const fs::path& diskA, floppy::DriveKind kindB,
                         const fs::path& diskB) {
    fs::create_directories(DriveC());
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(fixture.home.path());
    const struct {
        char letter;
        floppy::DriveKind kind;
        const fs::path& disk;
    } drives[] = {{'A', kindA, diskA}, {'B', kindB, diskB}};
    for (const auto& drive : drives) {
        ASSERT_TRUE(loaded.map.Remove(drive.letter).ok());
        ASSERT_TRUE(loaded.map.AddFloppy(drive.letter, drive.kind).ok());
        if (drive.disk.empty()) {
            ASSERT_TRUE(loaded.map.CreateDisk(drive.letter, std::string(1, drive.letter) + ".dti").ok());
        } else {
            ASSERT_TRUE(loaded.map.Insert(drive.letter, drive.disk).ok());
        }
    }
    ASSERT_TRUE(loaded.map.FlushAll().empty());
    ASSERT_TRUE(fixture.Start());
    settings().beep = 7;
    // Defaults every copy test starts from: A: to B: through the first via entry.
    settings().copyFrom = 0;
    settings().copyTo = 1;
    settings().copyVia = 0;
    // Made from the started machine's BIOS; Requests counts the calls it records.
    spy = std::make_unique<engine::fixtures::BiosSpy>(program().machine->bios());
}

void CopyScenario::Copy() {
    // Runs a copy as the main dialog's Start copy control would; the scripted dialogs answer its
    // prompts.
    StartCopy(program(), *program().mainDialog, kStartCopy);
}

floppy::Medium& CopyScenario::Disk(char letter) {
    return *program().machine->driveMap().Floppy(letter)->medium();
}

std::vector<std::string> CopyScenario::FilesOnC() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(DriveC()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Replaces each track of the layout with freshly built sectors numbered from first0 or first1,
// each 128 << sizeCode bytes long. The bytes cycle through cylinder, head × 64 + index and offset:
// cylinder 3, head 1, third sector starts 3, 66, 2, 3, 66, 5.
void CopyScenario::LayDisk(char letter, const SectorLayout& layout, floppy::Density density) {
    floppy::Medium& disk = Disk(letter);
    for (int cylinder = 0; cylinder < layout.cylinders; ++cylinder) {
        for (int head = 0; head < layout.heads; ++head) {
            floppy::Track& track = disk.At(cylinder, head);
            track = {true, density, {}};
            const int first = head == 0 ? layout.first0 : layout.first1;
            for (int i = 0; i < layout.sectorsPerTrack; ++i) {
                floppy::Sector sector;
                sector.id = {static_cast<std::uint8_t>(cylinder), static_cast<std::uint8_t>(head),
                             static_cast<std::uint8_t>(first + i),
                             static_cast<std::uint8_t>(layout.sizeCode)};
                sector.data.resize(std::size_t{128} << layout.sizeCode);
                for (std::size_t b = 0; b < sector.data.size(); ++b) {
                    sector.data[b] = static_cast<std::uint8_t>(b % 3 == 0   ? cylinder
                                                               : b % 3 == 1 ? head * 64 + i
                                                                            : b);
                }
                track.sectors.push_back(std::move(sector));
            }
        }
    }
    // Called once the medium has been changed directly, after all tracks are laid.
    program().machine->driveMap().Floppy(letter)->MarkWritten();
}

// Walks sector numbers in order and appends every physical sector matching number and size code,
// so missing sectors shorten the result and duplicates lengthen it; size checks in the tests catch
// both.
std::vector<std::uint8_t> CopyScenario::Sectors(char letter, const SectorLayout& layout) {
    std::vector<std::uint8_t> bytes;
    const floppy::Medium& disk = Disk(letter);
    for (int cylinder = 0; cylinder < layout.cylinders; ++cylinder) {
        for (int head = 0; head < layout.heads; ++head) {
            const int first = head == 0 ? layout.first0 : layout.first1;
            for (int number = first; number < first + layout.sectorsPerTrack; ++number) {
                for (const floppy::Sector& sector : disk.At(cylinder, head).sectors) {
                    if (sector.id.r == number && sector.id.n == layout.sizeCode) {
                        bytes.insert(bytes.end(), sector.data.begin(), sector.data.end());
                    }
                }
            }
        }
    }
    return bytes;
}

// Maps the floppy index to its BIOS unit and asks DOS whether that unit is locked.
bool CopyScenario::Locked(int floppyIndex) {
    return program().machine->dos().IsLocked(program().floppyDrives().At(floppyIndex)->biosUnit);
}

// Counts recorded BIOS calls whose AH held the given function number.
int CopyScenario::Requests(std::uint8_t function) const {
    return static_cast<int>(std::count_if(spy->seen.begin(), spy->seen.end(),
                                          [&](const auto& s) { return s.registers.ah() == function; }));
}

}  // namespace duvo::copy::test
