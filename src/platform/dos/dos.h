#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/far_pointer.h"
#include "platform/dos/api/dos_error.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_files.h"
#include "platform/dos/fat/fat_volume.h"
#include "platform/dos/floppy_files.h"
#include "platform/drives/drive_map.h"

namespace duvo::dos {

// What the drive type query says of a letter, numbered as the old kernel numbered it.
enum class DosDriveType : std::uint8_t { kNone = 0, kRemovable = 2, kFixed = 3 };

enum class SeekOrigin { kStart, kCurrent, kEnd };

using DosHandle = std::uint16_t;

// One find first/next search: the entry found last, and where the search stands.
struct FindData {
    FoundEntry found;
    std::string Name() const;

  private:
    friend class Dos;
    int drive = -1;
    SearchPosition position;
};

// Function 7303h's counts (the 44-byte structure without its size and version words).
struct ExtendedFreeSpace {
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t bytesPerSector = 0;
    std::uint32_t availableClusters = 0;
    std::uint32_t totalClusters = 0;
    std::uint32_t availableSectors = 0;
    std::uint32_t totalSectors = 0;
};

// The DOS of the machine: drive letters A: to Z: from the drive map (floppy drives removable and
// served by the FAT driver through interrupt 13h; fixed disks kept in host folders), each with its
// current directory, a current drive, the open handles, the disk cache and the volume locks. The
// rest of the program reaches files through the functions below; real-mode code reaches the
// services of docs/dos-interrupts.md once Install has put them on the machine's interrupts.
// Drives are numbered from 0 (A:) here; paths may name their drive ("A:\SUB\FILE.TXT").
// The drive table is made by Install from the map as it is then (before it, no drive answers); the
// BIOS and the map's drives must outlive DOS.
class Dos {
  public:
    Dos(bios::Bios& bios, drives::DriveMap& map);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // Takes DOS's data block from conventional memory and puts the handlers of interrupts 21h, 25h
    // and 2Fh, and DOS's hook on interrupt 13h, on the machine. False when no memory is left (then
    // nothing is installed) or DOS is installed already.
    bool Install();
    bool installed() const { return dataSegment_.has_value(); }
    std::uint16_t dataSegment() const { return dataSegment_.value_or(0); }

    int version() const { return version_; }
    bool cacheInstalled() const { return cacheInstalled_; }

    // --- Drives and directories ---
    DosDriveType DriveTypeOf(int drive) const;
    int currentDrive() const { return currentDrive_; }
    DosError SetCurrentDrive(int drive);
    // "SUB\DIR" for A:\SUB\DIR, "" at the root; drive -1 is the current drive.
    DosError GetCurrentDirectory(int drive, std::string& out);
    DosError ChangeDirectory(std::string_view path);
    DosError MakeDirectory(std::string_view path);
    DosError RemoveDirectory(std::string_view path);

    // --- Files ---
    DosError Open(std::string_view path, fat::OpenAccess access, DosHandle& handle);
    // Makes the file or empties it; with the volume-label attribute, the label (floppies).
    DosError Create(std::string_view path, std::uint8_t attributes, DosHandle& handle);
    DosError Read(DosHandle handle, std::span<std::uint8_t> out, std::uint32_t& done);
    DosError Write(DosHandle handle, std::span<const std::uint8_t> in, std::uint32_t& done);
    // Positions are DOS's 32 bits: a position before the start wraps, as it does in DOS.
    DosError Seek(DosHandle handle, std::int32_t offset, SeekOrigin origin, std::uint32_t& position);
    // The handle is free afterwards, whatever the result.
    DosError Close(DosHandle handle);
    DosError GetTimestamp(DosHandle handle, DosTimestamp& stamp);
    DosError SetTimestamp(DosHandle handle, DosTimestamp stamp);
    DosError Delete(std::string_view path);
    DosError GetAttributes(std::string_view path, std::uint8_t& attributes);
    DosError SetAttributes(std::string_view path, std::uint8_t attributes);
    // The pattern's last name may hold wildcards ("A:\SUB\*.TXT").
    DosError FindFirst(std::string_view pattern, std::uint8_t attributeMask, FindData& data);
    DosError FindNext(FindData& data);

    // --- Volumes ---
    // Function 36h's numbers, fitted to its 16-bit registers.
    DosError GetFreeSpace(int drive, fat::FreeSpace& space);
    DosError GetExtendedFreeSpace(int drive, ExtendedFreeSpace& space);
    // What the boot sector of a floppy says, or a fixed disk's made-up layout (1Ch, 32h, 440Dh).
    DosError GetBootParameters(int drive, fat::BootParameters& parameters);
    DosError GetMediaId(int drive, fat::MediaId& id);
    DosError SetMediaId(int drive, const fat::MediaId& id);
    // 710Dh: commits and forgets the drive's cached sectors and its volume.
    DosError ResetDrive(int drive);
    // Absolute read (25h) of a floppy drive into real-mode memory.
    DosError AbsoluteRead(int drive, std::uint32_t first, std::uint32_t count, bios::FarPointer buffer);
    // The floppy drive behind a letter, for its kind; null for anything else.
    const floppy::FloppyDrive* FloppyAt(int drive) const;

    // --- Physical volume locks (440Dh 4Bh, 6Bh), by BIOS unit; they nest ---
    DosError LockVolume(std::uint8_t unit);
    DosError UnlockVolume(std::uint8_t unit);
    bool IsLocked(std::uint8_t unit) const;

    // --- The disk cache (2Fh 4A10h) ---
    DosError CommitCache();
    DosError ResetCache();
    // Subfunction 0003h for a drive (0 = A:): applies the request, gives the status; nothing for a
    // drive the cache does not serve.
    std::optional<std::uint8_t> CacheStatus(int drive, std::uint8_t request);

  private:
    struct Drive {
        std::unique_ptr<DriveFiles> files;
        FloppyFiles* floppy = nullptr;  // the same object, for a floppy drive
        unsigned seenChanges = 0;
    };
    struct OpenFile {
        int drive = 0;
        std::unique_ptr<DriveFile> file;
    };
    struct VolumeLock {
        int depth = 0;  // the disk's lock file is held by its drive
    };

    Drive* Find(int drive);
    Drive* FindByUnit(std::uint8_t unit);
    // Reads a path and finds its drive; a floppy whose disk changed starts again at its root.
    DosError Resolve(std::string_view text, NameUse lastUse, DosPath& path, Drive*& drive);
    DosError FreeHandle(DosHandle& handle) const;
    OpenFile* FindHandle(DosHandle handle);
    void HookDiskette(bios::Registers& registers);

    bios::Bios& bios_;
    drives::DriveMap& map_;
    int version_;
    bool cacheInstalled_;
    std::array<Drive, drives::kDriveLetterCount> drives_;
    CurrentDirectories currentDirectories_;
    int currentDrive_ = 0;
    std::map<DosHandle, OpenFile> handles_;
    std::array<VolumeLock, 4> locks_;
    std::optional<std::uint16_t> dataSegment_;
    bios::FarPointer savedDiskette_;
};

}  // namespace duvo::dos
