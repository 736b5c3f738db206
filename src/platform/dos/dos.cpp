/*
 * Dos connects the drive map to the BIOS. The constructor picks the starting drive. Install
 * allocates a data segment in conventional memory, builds a file layer for each mapped drive (a
 * host folder for fixed drives, a floppy-backed one for floppies that have a BIOS unit), registers
 * its handlers and points vectors 21h, 25h, 2Fh and 13h at them, keeping the earlier 13h vector to
 * chain to. The destructor closes handles, commits the cache and puts back any vector that still
 * holds its entry. Drive lookups go through Find, which forgets a floppy drive's current directory
 * whenever its disk change count moves.
 */
#include "platform/dos/dos.h"

#include "platform/bios/bios_data_area.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/dos/api/dos_function.h"
#include "platform/dos/dos_interrupts.h"
#include "platform/dos/dos_memory.h"
#include "platform/dos/host_folder_files.h"
#include "platform/drives/floppy_units.h"

namespace duvo::dos {

std::string FindData::Name() const {
    return DosNameText(found.name);
}

Dos::Dos(bios::Bios& bios, drives::DriveMap& map)
    : bios_(bios), map_(map), version_(map.dosVersion()), cacheInstalled_(map.diskCache()) {
    // DOS starts on its first fixed disk, or on its first drive when it has none.
    const std::vector<char> letters = map.Letters();
    // The first fixed drive in Letters() order wins.
    for (char letter : letters) {
        if (map.TypeOf(letter) == drives::DriveType::kFixed) {
            currentDrive_ = drives::DriveIndex(letter);
            return;
        }
    }
    // With no drives at all, currentDrive_ keeps its initial value.
    if (!letters.empty()) currentDrive_ = drives::DriveIndex(letters.front());
}

Dos::~Dos() {
    // This runs even when Install never succeeded; only the vector and memory cleanup below
    // depends on installed().
    for (auto& [handle, open] : handles_) open.file->Close();
    CommitCache();
    if (!installed()) return;
    bios::InterruptDispatcher& dispatcher = bios_.dispatcher();
    // A vector is put back only if it still holds our entry, so a hook installed later by someone
    // else stays in place. Our handler is unregistered either way.
    const auto restore = [&](std::uint8_t vector, bios::FarPointer ours, bios::FarPointer before) {
        if (bios::GetVector(bios_.memory(), vector) == ours) bios::SetVector(bios_.memory(), vector, before);
        dispatcher.Unregister(ours);
    };
    // Vectors 21h, 25h and 2Fh go back to a null far pointer because their earlier values were not
    // kept; only 13h is restored to its saved value.
    restore(kVectorDos, kInterrupt21Entry, {});
    restore(kVectorAbsoluteRead, kInterrupt25Entry, {});
    restore(kVectorMultiplex, kInterrupt2FEntry, {});
    restore(bios::kVectorDiskette, kInterrupt13Hook, savedDiskette_);
    // Frees the data segment that Install allocated.
    bios_.conventionalMemory().Free(*dataSegment_);
}

bool Dos::Install() {
    // A second Install fails and changes nothing.
    if (installed()) return false;
    const std::optional<std::uint16_t> segment = bios_.conventionalMemory().Allocate(kDosDataBytes);
    // If no memory is available, no drive is built and no vector is touched.
    if (!segment) return false;
    dataSegment_ = segment;
    // Every floppy disk shares this one transfer buffer inside the data segment.
    const DosBuffer buffer{{*segment, kTransferBufferOffset}, kTransferBufferBytes};

    for (char letter : map_.Letters()) {
        // Entries are indexed by DriveIndex of the letter.
        Drive& drive = drives_[static_cast<std::size_t>(drives::DriveIndex(letter))];
        if (map_.TypeOf(letter) == drives::DriveType::kFixed) {
            drive.files = std::make_unique<HostFolderFiles>(map_.Folder(letter));
            continue;
        }
        floppy::FloppyDrive* floppyDrive = map_.Floppy(letter);
        const int unit = map_.BiosUnit(letter);
        // A floppy letter without a drive or a BIOS unit gets no files, so Find returns null for
        // it and DriveTypeOf reports kNone.
        if (floppyDrive == nullptr || unit == drives::kNoUnit) continue;
        auto files = std::make_unique<FloppyFiles>(std::make_unique<FloppyDisk>(
            bios_, *floppyDrive, static_cast<std::uint8_t>(unit), version_, buffer, cacheInstalled_));
        // The raw pointer is taken before ownership moves into drive.files, and it stays valid as
        // long as that entry owns the object.
        drive.floppy = files.get();
        // The current change count is recorded now, so the first Find sees no change.
        drive.seenChanges = floppyDrive->changeCount();
        drive.files = std::move(files);
    }

    bios::InterruptDispatcher& dispatcher = bios_.dispatcher();
    // Handlers are registered before any vector is set, so no vector ever points at an
    // unregistered entry.
    dispatcher.Register(kInterrupt21Entry, [this](bios::Registers& r) { ServeInterrupt21(*this, bios_, r); });
    dispatcher.Register(kInterrupt25Entry, [this](bios::Registers& r) { ServeInterrupt25(*this, bios_, r); });
    dispatcher.Register(kInterrupt2FEntry, [this](bios::Registers& r) { ServeMultiplex(*this, r); });
    dispatcher.Register(kInterrupt13Hook, [this](bios::Registers& r) { HookDiskette(r); });
    bios::SetVector(bios_.memory(), kVectorDos, kInterrupt21Entry);
    bios::SetVector(bios_.memory(), kVectorAbsoluteRead, kInterrupt25Entry);
    bios::SetVector(bios_.memory(), kVectorMultiplex, kInterrupt2FEntry);
    // The previous 13h vector is saved before it is replaced; HookDiskette chains to it.
    savedDiskette_ = bios::GetVector(bios_.memory(), bios::kVectorDiskette);
    bios::SetVector(bios_.memory(), bios::kVectorDiskette, kInterrupt13Hook);
    return true;
}

// DOS's hook on interrupt 13h keeps this process off a disk another process has locked: it answers
// "not ready" for that unit instead of letting the request through.
void Dos::HookDiskette(bios::Registers& registers) {
    // DL carries the BIOS drive unit.
    const std::uint8_t unit = registers.dl();
    // A unit at or beyond locks_.size() is never blocked.
    const floppy::FloppyDrive* drive = unit < locks_.size() ? map_.FloppyAtUnit(unit) : nullptr;
    // The request is refused only when another process holds the lock and this process does not.
    if (drive != nullptr && !IsLocked(unit) && drive->LockedElsewhere()) {
        registers.setAh(bios::kStatusTimeout);
        registers.setAl(0);
        registers.setCarry(true);
        // The status is also stored in the BIOS data area, so a later status request also sees the
        // timeout.
        bios_.memory().WriteByte(bios::kDisketteStatus, bios::kStatusTimeout);
        return;
    }
    // Any other request goes unchanged to the handler that held the vector before.
    bios_.dispatcher().Call(savedDiskette_, registers);
}

DosDriveType Dos::DriveTypeOf(int drive) const {
    // `drive` is a 0-based drive index.
    if (drive < 0 || drive >= drives::kDriveLetterCount) return DosDriveType::kNone;
    const Drive& entry = drives_[static_cast<std::size_t>(drive)];
    if (!entry.files) return DosDriveType::kNone;
    // Floppy-backed drives count as removable and all others as fixed.
    return entry.floppy != nullptr ? DosDriveType::kRemovable : DosDriveType::kFixed;
}

Dos::Drive* Dos::Find(int drive) {
    if (drive < 0 || drive >= drives::kDriveLetterCount) return nullptr;
    Drive& entry = drives_[static_cast<std::size_t>(drive)];
    if (!entry.files) return nullptr;
    // A new disk has no current directory but its root.
    if (entry.floppy != nullptr && entry.floppy->disk().drive().changeCount() != entry.seenChanges) {
        // The new count is stored, so the directory is cleared only once per change.
        entry.seenChanges = entry.floppy->disk().drive().changeCount();
        currentDirectories_[static_cast<std::size_t>(drive)].clear();
    }
    return &entry;
}

Dos::Drive* Dos::FindByUnit(std::uint8_t unit) {
    for (int index = 0; index < drives::kDriveLetterCount; ++index) {
        Drive* drive = Find(index);
        // Because this calls Find for each drive, a search by unit also forgets the directories of
        // any changed disks.
        if (drive != nullptr && drive->floppy != nullptr && drive->floppy->disk().unit() == unit)
            return drive;
    }
    return nullptr;
}

const floppy::FloppyDrive* Dos::FloppyAt(int drive) const {
    if (DriveTypeOf(drive) != DosDriveType::kRemovable) return nullptr;
    // The DriveTypeOf check above guarantees that `floppy` is non-null here.
    return &drives_[static_cast<std::size_t>(drive)].floppy->disk().drive();
}

DosError Dos::Resolve(std::string_view text, NameUse lastUse, DosPath& path, Drive*& drive) {
    DosPath parsed;
    // The drive first, so a changed disk's directory is forgotten before the path is read.
    if (text.size() >= 2 && text[1] == ':') {
        // A lowercase drive letter is mapped to uppercase.
        const char letter =
            static_cast<char>(text[0] >= 'a' && text[0] <= 'z' ? text[0] - 'a' + 'A' : text[0]);
        // For an invalid letter Find is not called, and ParseDosPath decides the error.
        if (drives::IsDriveLetter(letter)) Find(drives::DriveIndex(letter));
    } else {
        Find(currentDrive_);
    }
    // The current drive and directories are passed in so that a relative path is resolved against
    // them.
    if (DosError error = ParseDosPath(text, currentDrive_, currentDirectories_, lastUse, parsed);
        error != kDosOk) {
        return error;
    }
    // Find runs again for the parsed drive; a drive without files gives invalid drive.
    drive = Find(parsed.drive);
    if (drive == nullptr) return kDosInvalidDrive;
    path = std::move(parsed);
    return kDosOk;
}

DosError Dos::SetCurrentDrive(int drive) {
    if (Find(drive) == nullptr) return kDosInvalidDrive;
    currentDrive_ = drive;
    return kDosOk;
}

DosError Dos::GetCurrentDirectory(int drive, std::string& out) {
    // A negative drive means the current drive.
    const int index = drive < 0 ? currentDrive_ : drive;
    if (Find(index) == nullptr) return kDosInvalidDrive;
    out = DirectoryText(currentDirectories_[static_cast<std::size_t>(index)]);
    return kDosOk;
}

DosError Dos::ChangeDirectory(std::string_view text) {
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(text, NameUse::kName, path, drive); error != kDosOk) return error;
    // A path whose text would not fit is refused as path not found before the disk is touched.
    if (!FitsDirectoryText(path.names, path.names.size())) return kDosPathNotFound;
    if (DosError error = drive->files->CheckDirectory(path.names); error != kDosOk) return error;
    // The new directory is stored only after CheckDirectory succeeds.
    currentDirectories_[static_cast<std::size_t>(path.drive)] = std::move(path.names);
    return kDosOk;
}

DosError Dos::MakeDirectory(std::string_view text) {
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(text, NameUse::kName, path, drive); error != kDosOk) return error;
    // Empty names denote the root, which cannot be made.
    if (path.names.empty()) return kDosAccessDenied;
    if (!FitsDirectoryText(path.names, path.names.size())) return kDosPathNotFound;
    return drive->files->MakeDirectory(path.names);
}

DosError Dos::RemoveDirectory(std::string_view text) {
    DosPath path;
    Drive* drive = nullptr;
    if (DosError error = Resolve(text, NameUse::kName, path, drive); error != kDosOk) return error;
    if (path.names.empty()) return kDosAccessDenied;
    // Only the current directory of this same drive is compared; a directory that is current on
    // another drive can still be removed.
    if (path.names == currentDirectories_[static_cast<std::size_t>(path.drive)])
        return kDosRemoveCurrentDirectory;
    return drive->files->RemoveDirectory(path.names);
}

}  // namespace duvo::dos
