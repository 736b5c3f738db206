/*
 * Keeps a virtual drive's disk in memory together with its medium file and the lock file beside
 * it. The file's stamp is recorded on each Insert and each save, so Flush refuses to overwrite a
 * file another program saved meanwhile. The lock is taken on the first write or on a volume lock,
 * and let go once the disk is saved and the volume unlocked, or on Eject; each Insert and each
 * completed Eject bumps changeCount_.
 */
#include "platform/floppy/floppy_drive.h"

#include <utility>

namespace duvo::floppy {

void FloppyDrive::Insert(Medium medium, std::filesystem::path file) {
    const bool sameFile = file == file_;
    medium_ = std::move(medium);
    file_ = std::move(file);
    stamp_ = file_.empty() ? std::nullopt : StampOf(file_);
    dirty_ = false;
    ++changeCount_;
    // A new file moves the lock, and since dirty_ was just cleared only a volume lock keeps it;
    // for the same file the lock stays only while the volume is locked.
    if (!sameFile) {
        MoveLockToFile();
    } else if (!volumeLocked_) {
        lock_.Release();
    }
}

MediaFileResult FloppyDrive::Eject() {
    if (!medium_) return {};
    MediaFileResult saved = Flush();
    // A failed save leaves the disk in the drive, so nothing is lost.
    if (!saved.ok()) return saved;
    medium_.reset();
    file_.clear();
    stamp_.reset();
    ++changeCount_;
    lock_.Release();
    return {};
}

void FloppyDrive::MarkWritten() {
    dirty_ = true;
    if (!lock_.held() && !file_.empty()) lock_.Acquire(file_);
}

MediumLock::Result FloppyDrive::LockVolume() {
    if (!lock_.held()) {
        const MediumLock::Result taken = lock_.Acquire(file_);
        // Only a lock held by another process refuses; any other Acquire result still marks the
        // volume locked.
        if (taken == MediumLock::Result::kHeldElsewhere) return taken;
    }
    volumeLocked_ = true;
    return MediumLock::Result::kLocked;
}

void FloppyDrive::UnlockVolume() {
    volumeLocked_ = false;
    if (!dirty_) lock_.Release();
}

bool FloppyDrive::LockedElsewhere() const {
    return !lock_.held() && MediumLock::HeldElsewhere(file_);
}

// The lock belongs to the file the disk is kept in now; one nobody needs any more is let go.
void FloppyDrive::MoveLockToFile() {
    lock_.Release();
    if ((volumeLocked_ || dirty_) && !file_.empty()) lock_.Acquire(file_);
}

MediaFileResult FloppyDrive::Flush() {
    if (!medium_ || !dirty_ || file_.empty()) return {};
    std::optional<FileStamp> now = StampOf(file_);
    // With no stamp now, the file gone or unreadable, the save still goes ahead.
    if (now && now != stamp_) {
        return {MediaFileStatus::kChangedElsewhere,
                file_.string() +
                    " was changed by another program after this one read it. The disk in the "
                    "drive was not saved over it; save it to another file."};
    }
    MediaFileResult saved = SaveMediumFile(*medium_, file_);
    if (saved.ok()) {
        dirty_ = false;
        stamp_ = StampOf(file_);
        if (!volumeLocked_) lock_.Release();
    }
    return saved;
}

bool FloppyDrive::ReloadIfChangedElsewhere() {
    if (!medium_ || dirty_ || file_.empty()) return false;
    std::optional<FileStamp> now = StampOf(file_);
    if (!now || now == stamp_) return false;
    Medium reread;
    // The disk is reread at the current medium's highest density; when that read fails, the old
    // disk stays.
    if (!LoadMediumFile(file_, medium_->highest(), reread).ok()) return false;
    reread.setWriteProtected(medium_->writeProtected());
    // Insert bumps the change count, so the reload looks like a disk change.
    Insert(std::move(reread), file_);
    return true;
}

MediaFileResult FloppyDrive::SaveAs(const std::filesystem::path& file) {
    if (!medium_) return {};
    MediaFileResult saved = SaveMediumFile(*medium_, file);
    if (saved.ok()) {
        // From now on the drive holds the disk as the new file keeps it: what that kind has no place
        // for (an ImageDisk file for defects) must not seem kept.
        Medium kept;
        if (LoadMediumFile(file, medium_->highest(), kept).ok()) {
            kept.setWriteProtected(medium_->writeProtected());
            medium_ = std::move(kept);
        }
        file_ = file;
        stamp_ = StampOf(file_);
        dirty_ = false;
        MoveLockToFile();
    }
    return saved;
}

}  // namespace duvo::floppy
