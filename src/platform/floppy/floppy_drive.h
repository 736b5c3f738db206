#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/floppy/drive_kind.h"
#include "platform/floppy/file_stamp.h"
#include "platform/floppy/host_drive.h"
#include "platform/floppy/media_file.h"
#include "platform/floppy/medium.h"
#include "platform/floppy/medium_lock.h"

namespace duvo::floppy {

// A floppy drive and the disk in it. A virtual drive keeps its disk in a medium file: the disk is
// worked on in memory and written back (atomically) by Flush, which is called when a user's
// operation ends, on eject and when the program ends: never in the middle of an operation.
class FloppyDrive {
  public:
    explicit FloppyDrive(DriveKind kind) : kind_(kind) {}

    DriveKind kind() const { return kind_; }
    void setKind(DriveKind kind) { kind_ = kind; }
    const DriveCapabilities& capabilities() const { return CapabilitiesOf(kind_); }
    bool Handles(Density density) const { return floppy::Handles(kind_, density); }

    bool HasMedium() const { return medium_.has_value(); }
    Medium* medium() { return medium_ ? &*medium_ : nullptr; }
    const Medium* medium() const { return medium_ ? &*medium_ : nullptr; }
    // The file the disk is kept in; empty for a disk that lives only in memory.
    const std::filesystem::path& mediumFile() const { return file_; }

    // Puts a disk in. A disk already in the drive is replaced without being saved: call Eject first.
    void Insert(Medium medium, std::filesystem::path file = {});
    // Saves the disk, then takes it out. When saving fails the disk stays in and the result says why.
    MediaFileResult Eject();

    // A real drive of the host stands behind this one: its disk is in the hardware, never in memory.
    void AttachHost(std::unique_ptr<HostDrive> host) { host_ = std::move(host); }
    HostDrive* host() { return host_.get(); }
    const HostDrive* host() const { return host_.get(); }

    // Counts insertions and ejections: the drive's change line, as the BIOS sees it.
    unsigned changeCount() const { return host_ ? host_->changeCount() : changeCount_; }

    // Called by whoever changed the disk's tracks. From the first change until the disk is saved the
    // drive holds the disk's lock, so that no other copy of the program reads it half changed.
    void MarkWritten();
    bool dirty() const { return dirty_; }

    // The disk's lock (the lock file beside its file) while DOS has the volume locked; it is held on
    // past the unlock while the disk waits to be saved.
    MediumLock::Result LockVolume();
    void UnlockVolume();
    // Another process holds the disk's lock: it works on the disk, so this one keeps off.
    bool LockedElsewhere() const;

    // Writes the medium file when the disk changed since it was read or last saved. A file that another
    // program (another copy of this one) saved in the meantime is not overwritten: kChangedElsewhere.
    MediaFileResult Flush();
    // Another copy of the program may have saved the medium file since this one read it. When it did and
    // nothing here waits to be saved, the disk is read again, as if it had been changed in the drive.
    // True when it was.
    bool ReloadIfChangedElsewhere();
    // Writes the disk to another file and keeps it there from now on, as that file holds it (the way
    // out when a raw image can no longer hold the disk, and the way to another kind of file).
    MediaFileResult SaveAs(const std::filesystem::path& file);

  private:
    void MoveLockToFile();

    DriveKind kind_;
    std::optional<Medium> medium_;
    std::filesystem::path file_;
    std::optional<FileStamp> stamp_;  // of the file as last read or written
    unsigned changeCount_ = 0;
    bool dirty_ = false;
    MediumLock lock_;
    bool volumeLocked_ = false;
    std::unique_ptr<HostDrive> host_;
};

}  // namespace duvo::floppy
