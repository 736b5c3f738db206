#pragma once

// A machine with DOS on it for the DOS layer tests: a home with DRIVES.INI, the drive map, the BIOS
// over its floppy drives and DOS installed; disk images made by mkfs.fat and mtools at test time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"
#include "platform/dos/dos.h"
#include "platform/drives/drive_map.h"
#include "support/temp_folder.h"

namespace duvo::dos::test {

using duvo::test::ReadText;
using duvo::test::TempFolder;
using duvo::test::WriteText;

// A command's exit code and what it printed (stdout and stderr).
struct ToolRun {
    int exitCode = -1;
    std::string output;
};
ToolRun RunTool(const std::string& command);

// A FAT12 image made by mkfs.fat (`arguments` besides -C and the size), in `file`.
bool MakeImage(const std::filesystem::path& file, const std::string& arguments, int kilobytes);
// Copies a host file onto an image at a DOS path ("::SUB/FILE.TXT").
bool McopyIn(const std::filesystem::path& image, const std::filesystem::path& host,
             const std::string& dosPath);
// The bytes of a file on an image, as mtools reads them; empty when mtools cannot.
std::string McopyOut(const std::filesystem::path& image, const std::string& dosPath);

// Bytes that differ from sector to sector, so a misplaced sector shows.
std::string PatternBytes(std::size_t length, unsigned seed);

// An interrupt 13h hook that writes down each request (AH, DL, CH, CL, DH, AL) and passes it on.
struct DisketteRequestLog {
    struct Request {
        std::uint8_t function, unit, cylinder, sector, head, count;
    };
    std::vector<Request> requests;
};

struct DosMachine {
    static constexpr bios::FarPointer kBuffer{0x8000, 0x0000};

    // Writes DRIVES.INI (the text given) into a new home folder, with the folder drive_c in it.
    explicit DosMachine(const std::string& drivesIni);
    ~DosMachine();

    // Loads the map, builds the BIOS over its floppy units, installs DOS.
    void Start();

    drives::DriveMap& map() { return loaded->map; }
    bios::Bios& bios() { return *machine; }
    Dos& dos() { return *dosLayer; }
    std::filesystem::path driveC() const { return home / "drive_c"; }

    bios::Registers Int(std::uint8_t vector, bios::Registers registers);
    // Puts an ASCIIZ string at kBuffer (+ offset) for the functions that take one.
    bios::FarPointer PutString(const std::string& text, std::uint16_t offset = 0);
    std::vector<std::uint8_t> Bytes(bios::FarPointer at, std::size_t count);

    // Hooks interrupt 13h with a log; the log fills from then on.
    DisketteRequestLog& LogDiskette();

    // Reads a whole file through DOS.
    DosError ReadFile(const std::string& path, std::string& bytes);
    DosError WriteFile(const std::string& path, const std::string& bytes, std::uint8_t attributes = 0);
    // Writes the disks back to their files, as at the end of a run.
    void SaveDisks();

    TempFolder home;
    std::unique_ptr<drives::LoadedDriveMap> loaded;
    std::unique_ptr<bios::Bios> machine;
    std::unique_ptr<Dos> dosLayer;
    std::unique_ptr<DisketteRequestLog> log;
};

// DRIVES.INI for A: a 2.88 meg drive (it reads every density) holding `disk`, and C: drive_c.
std::string FloppyAndFolderIni(const std::string& disk, int dosVersion = 7, int diskCache = 1);

}  // namespace duvo::dos::test
